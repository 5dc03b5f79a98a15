// The built program, run as a user runs it: its exit status, its output and
// what it leaves on its standard input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Child {
    pid_t pid = -1;
    int out = -1, err = -1;
};

// Starts the program with the given standard input and environment changes
// ("NAME=value" sets, "NAME" alone unsets).
Child start(int in, const std::vector<std::string>& env)
{
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        if (in >= 0)
            dup2(in, STDIN_FILENO);
        else
            close(STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (const std::string& e : env) {
            const auto eq = e.find('=');
            if (eq == std::string::npos)
                unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        execl(GRAVDEMO_BIN, GRAVDEMO_BIN, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    c.out = out[0];
    c.err = err[0];
    return c;
}

// The exit status, or -1 if the program is still running after the timeout
// (it is then killed).
int finish(Child& c, std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(c.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string drain(int fd)
{
    std::string s;
    char buf[256];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        s.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return s;
}

const std::vector<std::string> dummy = {"SDL_VIDEODRIVER=dummy"};

// A file standard input opened at its start.
int file_holding(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name;
    const int w = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_EQ(write(w, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(w);
    return open(path.c_str(), O_RDONLY);
}

TEST(Program, KeyAlreadyWaitingEndsTheRunAtOnce)
{
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(write(in[1], "q", 1), 1);
    const int file = file_holding("gravdemo-key", "q");
    for (int fd : {in[0], file}) {
        Child c = start(fd, dummy);
        EXPECT_EQ(finish(c, 10s), 0) << "standard input " << fd;
        EXPECT_EQ(drain(c.out), "");
        EXPECT_EQ(drain(c.err), "");
    }
    close(in[0]);
    close(in[1]);
    close(file);
}

TEST(Program, KeyArrivingLaterEndsTheRunAndIsLeftUnread)
{
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    Child c = start(in[0], dummy);
    std::this_thread::sleep_for(500ms);
    int status;
    ASSERT_EQ(waitpid(c.pid, &status, WNOHANG), 0) << "ended before any key";
    ASSERT_EQ(write(in[1], "k", 1), 1);
    EXPECT_EQ(finish(c, 10s), 0);
    close(in[1]);
    EXPECT_EQ(drain(in[0]), "k");
    drain(c.out);
    drain(c.err);
}

TEST(Program, EndOfInputIsNotAKey)
{
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    close(in[1]);
    const int devnull = open("/dev/null", O_RDONLY);
    const int empty = file_holding("gravdemo-empty", "");
    for (int fd : {in[0], devnull, empty, -1}) {
        Child c = start(fd, dummy);
        EXPECT_EQ(finish(c, 700ms), -1) << "standard input " << fd << " ended the run";
        drain(c.out);
        drain(c.err);
    }
    close(in[0]);
    close(devnull);
    close(empty);
}

TEST(Program, GraphicsFailureIsOneLineOnStandardOutputAndStatusOne)
{
    const std::vector<std::vector<std::string>> envs = {
        {"SDL_VIDEODRIVER=no-such-driver"},
        // No display at all: SDL's invisible fallback is not an open screen.
        // A runtime directory keeps the Wayland client library from complaining.
        {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR=" + testing::TempDir()},
        // Nor one without: SDL is kept from the Wayland library's own complaint.
        {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"},
        // Even when Wayland is asked for: what the library says joins the line.
        {"SDL_VIDEODRIVER=wayland", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"},
    };
    for (const auto& env : envs) {
        Child c = start(-1, env);
        EXPECT_EQ(finish(c, 10s), 1) << env[0];
        const std::string out = drain(c.out);
        EXPECT_EQ(out.rfind("Graphics error: ", 0), 0u) << out;
        EXPECT_GT(out.size(), std::string("Graphics error: \n").size()) << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
        EXPECT_EQ(drain(c.err), "");
    }
}

// What the line echoes from the environment is shown escaped, on one line:
// a control character as \xHH, a backslash doubled, and so is a C1 control
// or a byte outside UTF-8; a UTF-8 letter is itself.
TEST(Program, GraphicsFailureShowsTheEnvironmentEscaped)
{
    const struct {
        std::string display, shown;
    } cases[] = {
        {"\x1b]0;title\x07:5", "DISPLAY=\\x1b]0;title\\x07:5,"},
        {":5\v\f\n\r\t", "DISPLAY=:5\\x0b\\x0c\\x0a\\x0d\\x09,"},
        {"a\\b:5\x7f", "DISPLAY=a\\\\b:5\\x7f,"},
        {"\xc2\x9b" "31m\xff:5", "DISPLAY=\\xc2\\x9b" "31m\\xff:5,"},
        {"\xc3\xa9:5", "DISPLAY=\xc3\xa9:5,"},
    };
    for (const auto& c : cases) {
        Child child = start(-1, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY",
                                 "XDG_RUNTIME_DIR=" + testing::TempDir(), "DISPLAY=" + c.display});
        EXPECT_EQ(finish(child, 10s), 1) << c.shown;
        const std::string out = drain(child.out);
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        for (std::size_t i = 0; i + 1 < out.size(); ++i)
            EXPECT_TRUE(static_cast<unsigned char>(out[i]) >= 0x20 && out[i] != 0x7F)
                << "byte " << i << " of " << out;
        EXPECT_EQ(out.back(), '\n') << out;
        EXPECT_EQ(drain(child.err), "");
    }
}

} // namespace
