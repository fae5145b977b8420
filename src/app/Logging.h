// The game's log lines: on standard error only with --verbose (standard output carries dumps,
// progress lines and summaries), and in a file when a command asks for one.
#pragma once
#include <string>

void StartLogging(bool verbose);
// The window client keeps the last run's log beside its save, for problem reports.
bool LogToFile(const std::string& path, std::string* problem);
