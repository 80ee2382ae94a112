// Start-up time of the game itself, as the program logs it: from the start of the program to the end of its first
// frame, and to the end of the first frame of the scene "Game". Runs `orebit` on the offscreen driver with a fresh
// data folder: once straight onto the scene "Game", once through the splash with the terms already accepted and
// no remote address (scripted frames, so the splash's 1.75 s of fades pass as fast as they can be drawn).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
struct Figures
{
    double firstFrame = -1.0;
    double gameFrame = -1.0;
};

// Runs the program to its end and reads the start-up lines of its log; false with a reason when it did not run.
bool RunGame(const std::vector<std::string>& flags, bool acceptTerms, Figures& figures, std::string& error)
{
    char folderTemplate[] = "/tmp/orebit-startup-XXXXXX";
    const char* folder = ::mkdtemp(folderTemplate);
    if (folder == nullptr)
    {
        error = "no data folder";
        return false;
    }
    if (acceptTerms)
    {
        std::ofstream(std::filesystem::path(folder) / "settings.json") << R"({"TermsOfServiceAccepted": 1})";
    }
    std::vector<std::string> args{OREBIT_BINARY, "--data-dir", folder};
    args.insert(args.end(), flags.begin(), flags.end());
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("OREBIT_REMOTE_CONFIG_URL");
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& arg : args)
        {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(OREBIT_BINARY, argv.data());
        ::_exit(127);
    }
    int status = 0;
    const bool ran = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream logFile(std::filesystem::path(folder) / "orebit.log");
    std::stringstream log;
    log << logFile.rdbuf();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!ran)
    {
        error = "the game did not finish its frames";
        return false;
    }
    const std::string text = log.str();
    static const std::regex line(R"(start-up: ([a-zA-Z ,"]+) (\d+) ms after the start)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
    {
        const std::string what = (*it)[1];
        const double ms = std::stod((*it)[2]);
        // "first frame" alone, or "first frame, first frame of the scene Game" when the game is the first scene.
        if (what == "first frame" || what.rfind("first frame,", 0) == 0)
        {
            figures.firstFrame = ms;
        }
        if (what.find("scene Game") != std::string::npos)
        {
            figures.gameFrame = ms;
        }
    }
    if (figures.gameFrame < 0.0)
    {
        error = "the log has no first frame of the scene Game";
        return false;
    }
    return true;
}

void Report(benchmark::State& state, const std::vector<std::string>& flags, bool acceptTerms)
{
    Figures last;
    double sumFirst = 0.0;
    double sumGame = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        std::string error;
        if (!RunGame(flags, acceptTerms, last, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        sumFirst += last.firstFrame;
        sumGame += last.gameFrame;
        ++runs;
    }
    state.counters["first_frame_ms"] = sumFirst / runs;
    state.counters["first_game_frame_ms"] = sumGame / runs;
    state.counters["budget_ms"] = 500;
}

void StartOntoTheGame(benchmark::State& state) { Report(state, {"--scene", "Game", "--frames", "3"}, false); }
void StartThroughTheSplash(benchmark::State& state)
{
    Report(state, {"--scene", "First", "--frames", "130"}, true);
}
BENCHMARK(StartOntoTheGame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartThroughTheSplash)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
