// The save loader on arbitrary input, as a record stream when it reads as one, else as the JSON text: it fails
// with an exception or gives a state that saves and loads back to the same text. With OREBIT_FUZZ_SEEDS set to
// a folder, start-up writes a populated save there in both forms as seeds.
#include "engine/core/log.h"
#include "game/save/record_stream.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace Dravik::State;
using Dravik::Data::SaveSystem::RecordStream;

namespace
{
tiny::TinyGame* game = nullptr;

void WriteSeeds(const std::filesystem::path& folder)
{
    GameState state;
    state.Version = 5;
    state.Ship = &game->second;
    state.Resources.Ores.push_back(std::make_unique<ResourceOreState>(&game->gold));
    state.Resources.Alloys.push_back(std::make_unique<ResourceRecipeState>(&game->steel, "AID"));
    auto slot = std::make_unique<RecipeState>("IID");
    slot->SetRecipe(&game->gear);
    state.Production.Crafting.push_back(std::move(slot));
    for (auto* deposit : {&game->near0, &game->far0, &game->tier1})
    {
        state.Deposits.push_back(std::make_unique<DepositState>(deposit, 45, state, glm::vec3(1, 0, 1)));
    }
    state.SelectedDeposit = state.Deposits[1].get();
    for (auto* astronaut : game->Astronauts())
    {
        state.Astronauts.push_back(std::make_unique<AstronautState>(astronaut));
    }
    state.Research.AddToResearchedData(&game->explorer1);
    state.Tutorials.emplace();
    state.Tutorials->push_back(std::make_unique<TutorialState>(&game->intro));
    state.Fog = std::vector<bool>{true, false};
    const std::string text = state.ToSaveText();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "state.json", std::ios::binary) << text;
    std::ofstream(folder / "GameState", std::ios::binary) << RecordStream::Write(text);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetEcho(false);
    game = new tiny::TinyGame(true); // lives for the process, like the definitions
    if (const char* seeds = std::getenv("OREBIT_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text(bytes);
    try
    {
        text = RecordStream::Read(bytes);
    }
    catch (const std::exception&)
    {
    }
    std::string saved;
    try
    {
        std::unique_ptr<GameState> state = GameState::FromSaveText(text);
        saved = state->ToSaveText();
    }
    catch (const std::exception&)
    {
        return 0;
    }
    // A state that loaded is a state that saves; after one round the text is stable.
    std::unique_ptr<GameState> again = GameState::FromSaveText(saved);
    if (again->ToSaveText() != saved)
    {
        std::abort();
    }
    return 0;
}
