// Feeds SDL events into Input. Each device arrives by one path only: the mouse as mouse events, a touch screen
// as finger events; SDL's copies of one as the other are switched off and, if they come anyway, dropped.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace engine
{
class Input;

class SdlInput
{
public:
    // Sets the screen size of input from the window (when given).
    SdlInput(Input& input, SDL_Window* window);

    // Call before SDL_Init.
    static void SetHints();

    // Queues what the event means to input; false for events that are not input.
    bool Handle(const SDL_Event& event);

private:
    Input& _input;
    int _width = 0;
    int _height = 0;
};
} // namespace engine
