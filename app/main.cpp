// orebit: parses the flags, opens the window and runs the first scene.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "options.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    app::OptionsResult parsed = app::ParseOptions(args);
    if (!parsed.options)
    {
        std::fprintf(stderr, "orebit: %s\n%s", parsed.error.c_str(), app::UsageText());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.help)
    {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "orebit: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Orebit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE);
    if (window == nullptr)
    {
        std::fprintf(stderr, "orebit: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool running = true;
    int frame = 0;
    while (running)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            if (event.type == SDL_QUIT)
            {
                running = false;
            }
        }
        SDL_Delay(16);
        if (options.frames > 0 && ++frame >= options.frames)
        {
            running = false;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
