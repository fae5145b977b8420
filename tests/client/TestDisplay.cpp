#include "TestDisplay.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_display {

namespace {

constexpr int startupMilliseconds = 15000;
constexpr int stopMilliseconds = 3000;

// Owns the Xvfb process for the life of the test program.
class PrivateServer {
public:
    ~PrivateServer() { Stop(); }

    bool Start(std::string* why) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return Fail(why, "cannot make a pipe");
        // -displayfd: the server picks a free display number itself and writes it once it listens.
        std::string fdText = std::to_string(pipeEnds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x720x24",
                              "-nolisten", "tcp", "-noreset", nullptr};
        pid_t parent = getpid();
        pid = fork();
        if (pid == 0) RunServer(argv, pipeEnds[0], parent);
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            pid = 0;
            return Fail(why, std::string("cannot start Xvfb: ") + std::strerror(errno));
        }
        std::string number = ReadDisplayNumber(pipeEnds[0]);
        close(pipeEnds[0]);
        if (number.empty()) {
            Stop();
            return Fail(why, "Xvfb did not start (is it installed?)");
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

private:
    static bool Fail(std::string* why, std::string text) {
        if (why) *why = std::move(text);
        return false;
    }

    // In the child: the server goes when the test program goes, even if the program crashes.
    [[noreturn]] static void RunServer(const char* const* argv, int unusedEnd, pid_t parent) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        close(unusedEnd);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }

    // The display number line, or "" when the server exits or stays silent.
    static std::string ReadDisplayNumber(int fd) {
        std::string text;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(startupMilliseconds);
        while (text.find('\n') == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return "";
            pollfd wait{fd, POLLIN, 0};
            int ready = poll(&wait, 1, int(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return "";
            char chunk[32];
            ssize_t got = read(fd, chunk, sizeof chunk);
            if (got <= 0) return "";   // the server closed the pipe: it exited
            text.append(chunk, size_t(got));
        }
        text.erase(text.find('\n'));
        return text;
    }

    // Asks the server to end, and insists if it has not within a few seconds.
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        for (int waited = 0; waited < stopMilliseconds; waited += 10) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                return;
            }
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }

    pid_t pid = 0;
};

PrivateServer server;

}  // namespace

bool Ensure(std::string* why) {
    static bool ready = false;
    static bool tried = false;
    static std::string failure;
    if (tried) {
        if (why) *why = failure;
        return ready;
    }
    tried = true;
    // Mesa writes compiled shaders to a disk cache from a thread of its own; one still winding down
    // at exit now and then trips the leak checker's scan of the threads, and tests should not write
    // to the user's cache anyway.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    const char* display = std::getenv("DISPLAY");
    ready = (display && *display) || server.Start(&failure);
    if (why) *why = failure;
    return ready;
}

}  // namespace testing_display
