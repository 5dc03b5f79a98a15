// The POSIX host's start-up guards, around the libraries' start in
// open_window: standard descriptors that lead somewhere, a standard error on
// which the libraries SDL loads say nothing, a pipe whose reader has gone
// that does not end the process, and a failure that names what really ran
// short.
// SDL reports a display it could not connect to for want of descriptors or
// memory as no display at all; the process is asked instead. Short of
// memory, SDL and Xlib may even crash while the screen opens (SDL recurses
// when it cannot store an error; Xlib asserts on a reply it could not
// read): such a crash is reported as the start's failure.
#include "../backend.h"
#include "../host.h"
#include "posix.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {
namespace {

// SDL's X11 driver holds two connections to the display; with one
// descriptor left it reports no display.
constexpr int display_descriptors = 2;
// What a start maps beyond the loaded libraries: SDL's and Xlib's buffers
// and the window's pixels (a 640 x 480 window needs about 3 MiB in all).
constexpr std::size_t start_memory = 4u << 20;

int saved_stderr = -1; // the real standard error while the start's is captured
struct sigaction before_pipe; // SIGPIPE's action before the start, put back once open
bool exit_hook;

// How many more descriptors the process may open, counted up to cap.
int free_descriptors(int cap)
{
    int taken[8];
    int n = 0;
    while (n < cap && n < 8 && (taken[n] = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)) >= 0)
        ++n;
    for (int i = 0; i < n; ++i)
        close(taken[i]);
    return n;
}

bool memory_short()
{
    void* p = mmap(nullptr, start_memory, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    if (p == MAP_FAILED)
        return true;
    munmap(p, start_memory);
    return false;
}

// What the libraries wrote on standard error since quiet_start, from the
// byte at from on, on one line.
void captured_from(off_t from, char* text, std::size_t size)
{
    text[0] = '\0';
    if (saved_stderr < 0)
        return;
    ssize_t n = pread(STDERR_FILENO, text, size - 1, from);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == ' '))
        --n;
    text[n > 0 ? n : 0] = '\0';
    for (char* c = text; *c; ++c)
        if (*c == '\n' || *c == '\r' || *c == '\t')
            *c = ' ';
}

void captured(char* text, std::size_t size)
{
    captured_from(0, text, size);
}

// A crash of the libraries while the screen opens, handled on a stack of
// its own as it may be an overflow.
constexpr int crashes[] = {SIGSEGV, SIGBUS, SIGABRT};
struct sigaction before_crash[3];
bool crash_caught[3];
alignas(16) char crash_stack[64 * 1024];

// The line the program prints when the screen does not open, for a start
// that never returns to it: the parts joined after "Graphics error: ".
// Only async-signal-safe calls.
void print_failure(std::initializer_list<const char*> parts)
{
    char line[512] = "Graphics error: ";
    for (const char* p : parts)
        std::strncat(line, p, sizeof line - std::strlen(line) - 2);
    std::strcat(line, "\n");
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line, std::strlen(line));
}

// Only async-signal-safe calls. With memory to spare the crash is not the
// shortage's: the default action then takes it, as without the handler.
void on_start_crash(int sig)
{
    if (!memory_short()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    char text[300];
    captured(text, sizeof text);
    print_failure({"Out of memory: the display's libraries crashed opening the screen",
                   text[0] ? "; on standard error: " : "", text});
    _exit(1);
}

void catch_start_crashes()
{
    stack_t st{};
    st.ss_sp = crash_stack;
    st.ss_size = sizeof crash_stack;
    if (sigaltstack(&st, nullptr) != 0)
        return;
    struct sigaction a {};
    a.sa_handler = on_start_crash;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_ONSTACK | SA_NODEFER;
    for (int i = 0; i < 3; ++i) {
        crash_caught[i] = sigaction(crashes[i], &a, &before_crash[i]) == 0;
        // A sanitizer's own handler reports better than this one.
        if (crash_caught[i] && before_crash[i].sa_handler != SIG_DFL) {
            sigaction(crashes[i], &before_crash[i], nullptr);
            crash_caught[i] = false;
        }
    }
}

void release_start_crashes()
{
    for (int i = 0; i < 3; ++i)
        if (crash_caught[i]) {
            sigaction(crashes[i], &before_crash[i], nullptr);
            crash_caught[i] = false;
        }
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
}

void end_capture()
{
    if (saved_stderr < 0)
        return;
    release_start_crashes();
    dup2(saved_stderr, STDERR_FILENO);
    close(saved_stderr);
    saved_stderr = -1;
}

// Xlib ends the process through exit when the display fails it mid-start,
// after saying so on standard error. That happens inside initgraph, so the
// program never sees a result code; the line it would print is printed here.
void report_lost_start()
{
    if (saved_stderr < 0)
        return;
    char text[400];
    captured(text, sizeof text);
    end_capture();
    print_failure({memory_short() ? "Out of memory: " : "",
                   "The display failed while the screen was opening: ", text});
}

// A descriptor among 0, 1 and 2 left closed would be taken by the next file
// opened, the display's connection among them: standard input would then
// read the X server's bytes as keys, and the libraries' messages on
// standard error would go to the X server.
void open_standard_descriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// Standard error goes to a memory file until end_capture. Capturing takes two
// descriptors; when they are short it is skipped, as the start may still
// succeed without them.
void quiet_start()
{
    if (saved_stderr >= 0 || free_descriptors(display_descriptors + 2) < display_descriptors + 2)
        return;
    const int copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int memory = memfd_create("gravdemo-start", MFD_CLOEXEC);
    if (copy < 0 || memory < 0 || dup2(memory, STDERR_FILENO) < 0) {
        if (copy >= 0)
            close(copy);
        if (memory >= 0)
            close(memory);
        return;
    }
    close(memory);
    saved_stderr = copy;
    if (!exit_hook)
        exit_hook = std::atexit(report_lost_start) == 0;
    catch_start_crashes();
}

} // namespace

// A failed start prints its line on standard output and ends with status
// 1, even where that is a pipe whose reader has gone.
void guard_start()
{
    open_standard_descriptors();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before_pipe);
    quiet_start();
}

void start_done(bool opened)
{
    end_capture();
    if (opened)
        sigaction(SIGPIPE, &before_pipe, nullptr);
}

long start_output_mark()
{
    return saved_stderr < 0 ? -1 : lseek(STDERR_FILENO, 0, SEEK_END);
}

void start_output_since(long mark, char* text, std::size_t size)
{
    text[0] = '\0';
    if (mark >= 0)
        captured_from(mark, text, size);
}

void forget_start_output()
{
    if (saved_stderr >= 0 && ftruncate(STDERR_FILENO, 0) == 0)
        lseek(STDERR_FILENO, 0, SEEK_SET);
}

void fail_start(const char* what, const char* reason)
{
    char said[256];
    captured(said, sizeof said);
    char full[512];
    std::snprintf(full, sizeof full, "%s%s%s", reason, said[0] ? "; on standard error: " : "", said);
    char why[640];
    if (free_descriptors(display_descriptors) < display_descriptors) {
        std::snprintf(why, sizeof why, "fewer than %d left to reach the display (%s: %s)",
                      display_descriptors, what, full);
        set_failure("Out of file descriptors", why);
    } else if (memory_short()) {
        std::snprintf(why, sizeof why, "less than %zu MiB of address space left (%s: %s)",
                      start_memory >> 20, what, full);
        set_failure("Out of memory", why);
    } else {
        set_failure(what, full);
    }
}

} // namespace platform
