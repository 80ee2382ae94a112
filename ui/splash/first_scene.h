// The scene the program starts on: a canvas with the splash, the terms panel and the loading bar, run by
// TermOfService. Its texts come from the table "Splash".
#pragma once

namespace engine
{
class Scene;
} // namespace engine

namespace TermsOfService
{
class TermOfService;

class FirstScene
{
public:
    static constexpr const char* Name = "First";
    static constexpr const char* Table = "Splash";

    static TermOfService& Build(engine::Scene& scene);
};
} // namespace TermsOfService
