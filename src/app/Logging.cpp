#include "app/Logging.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

void StartLogging(bool verbose) {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    // Warnings and errors reach the user anyway; the rest is for those who ask.
    console->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
    auto logger = std::make_shared<spdlog::logger>("tater", console);
    logger->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

bool LogToFile(const std::string& path, std::string* problem) {
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        file->set_level(spdlog::level::debug);
        auto logger = spdlog::default_logger();
        logger->sinks().push_back(file);
        logger->set_level(spdlog::level::debug);
        logger->flush_on(spdlog::level::info);   // a crash keeps what led to it
        return true;
    } catch (const spdlog::spdlog_ex& error) {
        if (problem) *problem = path + ": " + error.what();
        return false;
    }
}
