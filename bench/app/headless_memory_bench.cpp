// Peak resident memory of the game itself on a scripted headless run: `orebit --frames 600` on the offscreen
// driver, a fresh data folder, the peak read from the kernel's accounting of the finished child. Frames that
// are not waited for pile up in the software renderer, so the figure also guards the per-frame wait.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int Frames = 600;

void HeadlessRunPeakMemory(benchmark::State& state)
{
    double peakMegabytes = 0;
    for (auto _ : state)
    {
        char folderTemplate[] = "/tmp/orebit-bench-XXXXXX";
        const char* folder = ::mkdtemp(folderTemplate);
        if (folder == nullptr)
        {
            state.SkipWithError("no data folder");
            return;
        }
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            const std::string frames = std::to_string(Frames);
            ::execl(OREBIT_BINARY, OREBIT_BINARY, "--data-dir", folder, "--frames", frames.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        const pid_t waited = ::wait4(child, &status, 0, &usage);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the game did not finish its frames");
            return;
        }
        peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    }
    state.counters["peak_resident_MiB"] = peakMegabytes;
    state.counters["frames"] = Frames;
}
BENCHMARK(HeadlessRunPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
