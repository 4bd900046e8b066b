// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time from starting the program to its main window painted once, on a private X display:
// each run starts `kopirex --quit-after-show`, which ends right after the first painting.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

std::string g_program;
std::string g_dataFolder;
pid_t g_xvfb = -1;

std::string programPath()
{
    if (const char *named = std::getenv("KOPIREX_PROGRAM")) {
        return named;
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<std::size_t>(n) : 0);
    path = path.substr(0, path.rfind('/')); // build/bench
    return path.substr(0, path.rfind('/')) + "/kopirex";
}

// Starts Xvfb on a free display unless one is given; false when there is none to start.
bool ensureDisplay()
{
    if (std::getenv("DISPLAY")) {
        return true;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {
        "Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char *> argv;
    for (std::string &a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&g_xvfb, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return false;
    }
    char number[32] = {};
    const ssize_t got = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (got <= 0) {
        return false;
    }
    std::string display = ":" + std::string(number, static_cast<std::size_t>(got));
    display.erase(display.find_last_not_of("\n") + 1);
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

void BM_StartupToFirstPaint(benchmark::State &state)
{
    std::vector<std::string> args = {g_program, "--quit-after-show"};
    std::vector<char *> argv;
    for (std::string &a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    double childCpuMs = 0;
    for (auto _ : state) {
        pid_t pid = -1;
        if (posix_spawn(&pid, g_program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        rusage usage {};
        wait4(pid, &status, 0, &usage);
        childCpuMs += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not end cleanly");
            return;
        }
    }
    // The program's own processor time: what the start costs on a machine that is not busy.
    state.counters["child_cpu_ms"] =
        benchmark::Counter(childCpuMs / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    g_program = programPath();
    if (access(g_program.c_str(), X_OK) != 0 || !ensureDisplay()) {
        std::fprintf(
            stderr, "startup_bench: no program at %s or no X display\n", g_program.c_str());
        return 0;
    }
    char folder[] = "/tmp/kopirex-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        return 1;
    }
    g_dataFolder = folder;
    setenv("KOPIREX_DATA", g_dataFolder.c_str(), 1);
    setenv("tmp", (g_dataFolder + "/tmp").c_str(), 1);
    // A Hungarian system: the language check would otherwise stop the start with a message.
    setenv("LANG", "hu_HU.UTF-8", 1);
    unsetenv("LC_ALL");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
    }
    const std::string cleanup = "rm -rf '" + g_dataFolder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
