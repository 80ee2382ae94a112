// Reading banks and clip recipes from records: the mistakes a designer can make are reported by field.
#include "engine/assets/field_reader.h"
#include "framework/sound/sound_clip.h"
#include "framework/sound/ui_sound.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using Json = engine::FieldReader::Json;

TEST(SoundBankReadTest, EntriesTakeValuesByNameOrNumber)
{
    // One entry names its sound, the other gives the number 8, which has to come out as Back.
    const Json record = Json::parse(R"({"audioMixerGroup": "UI", "uISoundList": [
        {"uISoundType": "CrateTick", "defaultVolume": 0.5}, {"uISoundType": 8}]})");
    SoundSystem::UISound bank;
    bank.Read(engine::FieldReader(record, "ui.json"));
    ASSERT_EQ(bank.uISoundList.size(), 2u);
    EXPECT_EQ(bank.uISoundList[0].uISoundType, UISoundType::CrateTick);
    EXPECT_FLOAT_EQ(bank.GetDefaultVolume(UISoundType::CrateTick), 0.5f);
    EXPECT_EQ(bank.uISoundList[1].uISoundType, UISoundType::Back);
    EXPECT_FLOAT_EQ(bank.uISoundList[1].defaultVolume, 1.0f) << "1 when not given";
}

TEST(SoundBankReadTest, BadRecordsNameTheirField)
{
    struct Case
    {
        const char* record;
        const char* field;
    };
    // The first two give a sound that does not exist, by name and by number; the third gives an
    // existing sound a volume of 2, which is above what is accepted. Each expected path includes
    // the list index, so the message points at the entry and not just at the list.
    const Case cases[] = {
        {R"({"uISoundList": [{"uISoundType": "Nope"}]})", "uISoundList[0].uISoundType"},
        {R"({"uISoundList": [{"uISoundType": 20}]})", "uISoundList[0].uISoundType"},
        {R"({"uISoundList": [{"uISoundType": 1, "defaultVolume": 2}]})", "uISoundList[0].defaultVolume"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        const Json record = Json::parse(c.record);
        SoundSystem::UISound bank;
        try
        {
            bank.Read(engine::FieldReader(record, "ui.json"));
            // Reached only when Read did not throw. An exception other than DataError is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        }
        catch (const engine::DataError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

TEST(SoundBankReadTest, ClipRecipeRendersToItsLength)
{
    const Json oneShot = Json::parse(R"({"tones": [{"waveform": "Square", "duration": 0.1, "frequency": 800,
        "release": 0.05}], "sampleRate": 8000})");
    SoundSystem::SoundClip clip;
    clip.Read(engine::FieldReader(oneShot, "clips.json"));
    // The 0.05 release comes on top of the 0.1 duration: 0.15 seconds, or 1200 samples at 8000 per
    // second.
    EXPECT_NEAR(clip.Clip().Length(), 0.15f, 0.01f);
    EXPECT_EQ(&clip.Clip(), &clip.Clip()) << "rendered once";

    const Json loop = Json::parse(R"({"tones": [{"duration": 0.5, "frequency": 200}], "loopLength": 0.25,
        "sampleRate": 8000})");
    SoundSystem::SoundClip looped;
    looped.Read(engine::FieldReader(loop, "clips.json"));
    // loopLength decides here, not the tone: 0.5 seconds of tone become a loop of 0.25, which is
    // 2000 samples.
    EXPECT_NEAR(looped.Clip().Length(), 0.25f, 0.001f);

    // The unknown waveform has to be refused by Read itself, before a clip is asked for.
    const Json bad = Json::parse(R"({"tones": [{"waveform": "Pulse", "duration": 0.1, "frequency": 800}]})");
    SoundSystem::SoundClip rejected;
    EXPECT_THROW(rejected.Read(engine::FieldReader(bad, "clips.json")), engine::DataError);
}
} // namespace
