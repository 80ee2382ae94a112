/*
 * Runs the two save systems against real files in a temporary folder and checks what is on disk
 * and in the log after each save and load. BinarySave wraps the text in a record stream and keeps
 * a newer and an older backup; a load tries the save, then the newer backup, then the older one. A
 * file that fails to read or has an older format is renamed and kept, so later saves cannot
 * destroy it. JsonSave stores the bare text and is tested here for its single file. The small note
 * types stand in for the game state, and file specifications describe the starting files of each
 * table row.
 */
#include "engine/core/log.h"
#include "engine/device/temp_folder.h"
#include "game/save/binary_save.h"
#include "game/save/json_save.h"
#include "game/save/record_stream.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Dravik::Data::SaveSystem::BinarySave;
using Dravik::Data::SaveSystem::JsonSave;
using Dravik::Data::SaveSystem::RecordStream;
using testing_device::ReadText;
using testing_device::TempFolder;
using testing_device::WriteText;

// A save type whose text is its one field; texts starting with "bad" fail to parse, like broken JSON would.
struct Note
{
    std::string text;
    std::string ToSaveText() const { return text; }
    static std::unique_ptr<Note> FromSaveText(const std::string& text)
    {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix without scanning the whole text.
        if (text.rfind("bad", 0) == 0)
        {
            throw std::runtime_error("unreadable note");
        }
        return std::make_unique<Note>(Note{text});
    }
};

// The content a test puts into or expects from one of the three files.
struct FileSpec
{
    enum Kind
    {
        Missing,
        Stream,    // a good record stream holding `text`
        Torn,      // the first half of a record stream
        BadInside, // a good record stream whose text does not parse
    } kind = Missing;
    std::string text;
};

// Turns a specification into file bytes. Missing gives an empty string, which written out would be
// an empty file and not an absent one, so Put checks the kind before calling this.
std::string Content(const FileSpec& fileSpec)
{
    switch (fileSpec.kind)
    {
    case FileSpec::Stream:
        return RecordStream::Write(fileSpec.text);
    case FileSpec::Torn:
    {
        // For the text S the stream has 25 bytes and 12 are kept, which ends the file inside the
        // header.
        const std::string full = RecordStream::Write(fileSpec.text);
        return full.substr(0, full.size() / 2);
    }
    case FileSpec::BadInside:
        // The stream around the text is intact, so Read succeeds and the failure comes from
        // FromSaveText. That covers the second way a file can be unreadable.
        return RecordStream::Write("bad" + fileSpec.text);
    case FileSpec::Missing:
        break;
    }
    return {};
}

class BinarySaveTest : public ::testing::Test
{
protected:
    // Leaves the path alone for a missing file instead of deleting what is there, so callers must
    // clear the path first.
    void Put(const fs::path& path, const FileSpec& fileSpec)
    {
        if (fileSpec.kind != FileSpec::Missing)
        {
            WriteText(path, Content(fileSpec));
        }
    }

    // Keeps an absent file (nullopt) apart from one that holds empty text. A damaged stream throws
    // out of here and fails the test.
    std::optional<std::string> StreamText(const fs::path& path)
    {
        if (!fs::exists(path))
        {
            return std::nullopt;
        }
        return RecordStream::Read(ReadText(path));
    }

    // Finds kept files by the reason in their names, for example ".unreadable-" after the original
    // file name. The paths are collected before they are returned, so a caller can delete them
    // without changing a folder that is still being iterated. Directory order is unspecified, so
    // tests must not rely on the order of the result.
    std::vector<fs::path> SetAsideFiles(const std::string& why = "unreadable")
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temp.Path() / "Data"))
        {
            if (entry.path().filename().string().find("." + why + "-") != std::string::npos)
            {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Sets up one table row. The rows of a test share one folder, so files set aside by an earlier
    // row must go as well, or they would be counted again in the next one.
    void PutAll(const FileSpec& main, const FileSpec& backup, const FileSpec& old)
    {
        for (const fs::path& p : {save.DataPath(), save.BackupPath(), save.BackupOldPath()})
        {
            fs::remove(p);
        }
        for (const fs::path& p : SetAsideFiles("unreadable"))
        {
            fs::remove(p);
        }
        for (const fs::path& p : SetAsideFiles("older"))
        {
            fs::remove(p);
        }
        Put(save.DataPath(), main);
        Put(save.BackupPath(), backup);
        Put(save.BackupOldPath(), old);
    }

    // Must stay above the save system: members are initialized in declaration order, and the save
    // system needs the folder's path.
    TempFolder temp;
    BinarySave save{temp.Path(), "Data/GameState"};
};

TEST_F(BinarySaveTest, FilesLiveUnderTheDataFolderWithoutExtension)
{
    EXPECT_EQ(save.DataPath(), temp.Path() / "Data" / "GameState");
    EXPECT_EQ(save.BackupPath(), temp.Path() / "Data" / "GameStateBackup");
    EXPECT_EQ(save.BackupOldPath(), temp.Path() / "Data" / "GameStateBackupOld");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "Data")) << "creating the save system creates the folder";
}

TEST_F(BinarySaveTest, SaveRotatesBackupsForEachStartingFileSet)
{
    using O = std::optional<std::string>;
    struct Case
    {
        const char* name;
        FileSpec save, backup, old;
        // Text of the older backup after one save: that of the first file present among save,
        // newer backup and older backup, or nullopt if there was none.
        O expectedOld;
    };
    // With A, B and C in place, one save leaves A as the older backup, and B and C are gone. When
    // the save itself is missing, B takes that place, so the best earlier state is kept.
    const Case cases[] = {
        {"first save of a new game", {}, {}, {}, std::nullopt},
        {"second save", {FileSpec::Stream, "A"}, {FileSpec::Stream, "A"}, {}, O("A")},
        {"all three present", {FileSpec::Stream, "A"}, {FileSpec::Stream, "B"}, {FileSpec::Stream, "C"}, O("A")},
        {"only the newer backup", {}, {FileSpec::Stream, "B"}, {FileSpec::Stream, "C"}, O("B")},
        {"only the older backup", {}, {}, {FileSpec::Stream, "C"}, O("C")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous row's save wrote; removing a file that does not exist is no
        // error.
        for (const fs::path& p : {save.DataPath(), save.BackupPath(), save.BackupOldPath()})
        {
            fs::remove(p);
        }
        Put(save.DataPath(), c.save);
        Put(save.BackupPath(), c.backup);
        Put(save.BackupOldPath(), c.old);

        Note note{"{\"new\":true}"};
        EXPECT_TRUE(save.Save(note));
        // The save and the newer backup both hold the new text after a single save, so losing
        // either one loses no progress.
        EXPECT_EQ(StreamText(save.DataPath()), O(note.text));
        EXPECT_EQ(StreamText(save.BackupPath()), O(note.text));
        EXPECT_EQ(StreamText(save.BackupOldPath()), c.expectedOld);
    }
}

TEST_F(BinarySaveTest, TwoSavesLeaveTheFirstInTheOlderBackup)
{
    Note first{"first"};
    Note second{"second"};
    // The first save has nothing to rotate, so it fills the save and the newer backup and leaves
    // the older backup absent.
    ASSERT_TRUE(save.Save(first));
    EXPECT_FALSE(fs::exists(save.BackupOldPath()));
    ASSERT_TRUE(save.Save(second));
    EXPECT_EQ(StreamText(save.BackupOldPath()), "first");
    EXPECT_EQ(save.Load<Note>()->text, "second");
}

TEST_F(BinarySaveTest, LoadFallsBackThroughTheBackups)
{
    using O = std::optional<std::string>;
    struct Case
    {
        const char* name;
        FileSpec save, backup, old;
        O loaded;
        // Number of files that exist but cannot be read. A missing file adds nothing, so a torn
        // save without a newer backup but with a good older one gives 1.
        std::size_t errors;
    };
    // Rows spell out each missing file: g++ 12 at -O3 reports copies of one named empty FileSpec as
    // maybe-uninitialized.
    const Case cases[] = {
        {"no files: a new game, no error", {FileSpec::Missing, {}}, {FileSpec::Missing, {}}, {FileSpec::Missing, {}}, std::nullopt, 0},
        {"intact save", {FileSpec::Stream, "S"}, {FileSpec::Stream, "B"}, {FileSpec::Missing, {}}, O("S"), 0},
        {"torn save, intact backup",
         {FileSpec::Torn, "S"},
         {FileSpec::Stream, "B"},
         {FileSpec::Stream, "O"},
         O("B"),
         1},
        {"bad text in save, intact backup", {FileSpec::BadInside, "S"}, {FileSpec::Stream, "B"}, {FileSpec::Missing, {}}, O("B"), 1},
        {"save and backup damaged",
         {FileSpec::Torn, "S"},
         {FileSpec::BadInside, "B"},
         {FileSpec::Stream, "O"},
         O("O"),
         2},
        {"save missing, intact backup", {FileSpec::Missing, {}}, {FileSpec::Stream, "B"}, {FileSpec::Missing, {}}, O("B"), 0},
        {"torn save, no backup, intact older", {FileSpec::Torn, "S"}, {FileSpec::Missing, {}}, {FileSpec::Stream, "O"}, O("O"), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutAll(c.save, c.backup, c.old);

        // Created anew for each row, after the files are in place, so the count below covers this
        // row's load alone.
        engine::LogCapture log;
        std::unique_ptr<Note> loaded = save.Load<Note>();
        // A null result is mapped to nullopt so that "nothing loaded" can be compared with the
        // row's expectation without dereferencing null.
        EXPECT_EQ(loaded ? O(loaded->text) : std::nullopt, c.loaded);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
        if (c.errors > 0)
        {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to deserialize. Reason: "));
        }
        EXPECT_EQ(SetAsideFiles().size(), c.errors) << "each file that failed is kept aside, the rest stay";
    }
}

TEST_F(BinarySaveTest, WhenNothingReadsTheFilesAreKeptAsideAndANewGameStarts)
{
    // The bytes are kept in variables because they are compared with the renamed files further
    // down.
    const std::string torn = Content({FileSpec::Torn, "S"});
    const std::string bad = Content({FileSpec::BadInside, "B"});
    WriteText(save.DataPath(), torn);
    WriteText(save.BackupPath(), bad);

    engine::LogCapture log;
    // Null is also what a load without any files returns; the log and the kept files are what tell
    // the two situations apart.
    EXPECT_EQ(save.Load<Note>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a new game starts"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u) << "two failed reads and the new-game line";

    EXPECT_FALSE(fs::exists(save.DataPath()));
    EXPECT_FALSE(fs::exists(save.BackupPath()));
    // The full names of the kept files are not known in advance and their order is not fixed, so
    // they are recognized by content.
    std::vector<std::string> kept;
    for (const fs::path& p : SetAsideFiles())
    {
        kept.push_back(ReadText(p));
    }
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_NE(std::find(kept.begin(), kept.end(), torn), kept.end()) << "the torn save is kept byte for byte";
    EXPECT_NE(std::find(kept.begin(), kept.end(), bad), kept.end());

    // The new game's saves cannot touch the kept files, and a second failure does not overwrite the first.
    Note fresh{"fresh"};
    ASSERT_TRUE(save.Save(fresh));
    // The second save moves the first into the older backup, so all three paths exist before they
    // are overwritten with torn streams.
    ASSERT_TRUE(save.Save(fresh));
    WriteText(save.DataPath(), torn);
    WriteText(save.BackupPath(), torn);
    WriteText(save.BackupOldPath(), torn);
    EXPECT_EQ(save.Load<Note>(), nullptr);
    // Two files kept by the first load plus three by this one. A smaller number would mean that a
    // kept file had been replaced.
    EXPECT_EQ(SetAsideFiles().size(), 5u);
}

TEST_F(BinarySaveTest, FailureToProduceTheTextIsLoggedPassedOnAndTouchesNoFile)
{
    Note old{"old"};
    // Leaves the save and the newer backup filled and no older backup, so a rotation started by
    // the failing call would show up as a new older backup.
    ASSERT_TRUE(save.Save(old));
    engine::LogCapture log;
    // The text comes from a callable, so it can fail before a file is touched. The error is logged
    // and then reaches the caller, whereas a failed write is reported by returning false.
    EXPECT_THROW(save.SaveText([]() -> std::string { throw std::runtime_error("no ship key"); }), std::runtime_error);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to serialize. Reason: no ship key"));
    EXPECT_EQ(StreamText(save.DataPath()), "old");
    EXPECT_EQ(StreamText(save.BackupPath()), "old");
    EXPECT_FALSE(fs::exists(save.BackupOldPath()));
}

TEST_F(BinarySaveTest, AWriteThatFailsIsReportedAndKeepsAReadableBackup)
{
    Note old{"old"};
    ASSERT_TRUE(save.Save(old));
    // A folder in the save file's place makes the write fail after the rotation.
    fs::rename(save.DataPath(), save.BackupOldPath());
    // The rename above freed this name and left "old" in both backups.
    fs::create_directory(save.DataPath());
    engine::LogCapture log;
    Note next{"next"};
    EXPECT_FALSE(save.Save(next));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot write the save"));
    // Without the folder the save counts as missing, so Load goes on to the backups.
    fs::remove(save.DataPath());
    EXPECT_EQ(save.Load<Note>()->text, "old");
}

// The damaged save used to be rotated into the older backup by the next save and deleted by the one after.
TEST_F(BinarySaveTest, ADamagedSaveSurvivesTheSavesAfterABackupLoaded)
{
    const std::string torn = Content({FileSpec::Torn, "S"});
    WriteText(save.DataPath(), torn);
    WriteText(save.BackupPath(), Content({FileSpec::Stream, "B"}));
    WriteText(save.BackupOldPath(), Content({FileSpec::Stream, "O"}));
    // The load stops at the newer backup and never judges the older one, so just one file is set
    // aside.
    ASSERT_EQ(save.Load<Note>()->text, "B");
    Note next{"next"};
    ASSERT_TRUE(save.Save(next));
    ASSERT_TRUE(save.Save(next));
    ASSERT_TRUE(save.Save(next));
    const std::vector<fs::path> kept = SetAsideFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), torn);
    // Only the start of the name is fixed: the original file name and the reason. What follows the
    // dash is left open.
    EXPECT_EQ(kept[0].filename().string().rfind("GameState.unreadable-", 0), 0u) << kept[0];
}

// A save of the game's own, with a format version.
struct VersionedNote
{
    // The version the program reads. A saved version below it counts as an older format, while an
    // equal or higher one is loaded, so 6 still reads. Note has no such member, and the same Load
    // template accepts both types.
    static constexpr int DataVersion = 5;
    int Version = 0;
    std::string text;
    std::string ToSaveText() const { return std::to_string(Version) + ":" + text; }
    // Splits at the first colon, so "4:old" gives version 4 and the text "old", and further colons
    // stay in the text. A missing colon throws here, and a first part that does not start with a
    // number makes stoi throw.
    static std::unique_ptr<VersionedNote> FromSaveText(const std::string& saved)
    {
        const std::size_t colon = saved.find(':');
        if (colon == std::string::npos)
        {
            throw std::runtime_error("unreadable note");
        }
        return std::make_unique<VersionedNote>(VersionedNote{std::stoi(saved.substr(0, colon)), saved.substr(colon + 1)});
    }
};

TEST_F(BinarySaveTest, AnOlderFormatTriesTheBackupsAndIsKeptAsideWhenNothingElseServes)
{
    using O = std::optional<std::string>;
    struct Case
    {
        const char* name;
        FileSpec save, backup, old;
        O loaded;
        // Files expected to be set aside for their format, counted apart from the unreadable ones
        // because the two reasons give different names. In the row where a newer version reads
        // this is 0 although the backup is old, as the load never gets that far.
        std::size_t older;
        std::size_t unreadable;
    };
    // Every file is spelled out: g++ 12 at -O3 reports copies of a named FileSpec as maybe-uninitialized.
    const Case cases[] = {
        {"older save, current backup", {FileSpec::Stream, "4:old"}, {FileSpec::Stream, "5:B"}, {FileSpec::Missing, {}}, O("B"), 1, 0},
        {"older save and backup, current older backup", {FileSpec::Stream, "4:old"}, {FileSpec::Stream, "4:old"}, {FileSpec::Stream, "5:O"}, O("O"), 2, 0},
        {"all three older", {FileSpec::Stream, "4:old"}, {FileSpec::Stream, "4:old"}, {FileSpec::Stream, "4:old"}, std::nullopt, 3, 0},
        {"older save, torn backup, nothing else", {FileSpec::Stream, "4:old"}, {FileSpec::Torn, "5:B"}, {FileSpec::Missing, {}}, std::nullopt, 1, 1},
        {"a newer version reads", {FileSpec::Stream, "6:new"}, {FileSpec::Stream, "4:old"}, {FileSpec::Missing, {}}, O("new"), 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutAll(c.save, c.backup, c.old);
        engine::LogCapture log;
        std::unique_ptr<VersionedNote> loaded = save.Load<VersionedNote>();
        EXPECT_EQ(loaded ? O(loaded->text) : std::nullopt, c.loaded);
        EXPECT_EQ(SetAsideFiles("older").size(), c.older);
        EXPECT_EQ(SetAsideFiles("unreadable").size(), c.unreadable);
        // One error for each unreadable file, and one more for the new-game line if nothing
        // loaded. The older save with a torn backup gives 1 + 1 = 2, while three older files give
        // none, since an older format is only a warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.unreadable + (c.unreadable > 0 && !c.loaded ? 1 : 0));
        if (c.older > 0)
        {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "older format (version 4)"));
        }
        // What was kept aside stays through the saves of the game that follows.
        VersionedNote next{5, "next"};
        ASSERT_TRUE(save.Save(next));
        // Two saves, because a file left in the save's place would by now have been moved into the
        // older backup.
        ASSERT_TRUE(save.Save(next));
        EXPECT_EQ(SetAsideFiles("older").size(), c.older);
    }
}

TEST_F(BinarySaveTest, ASaveThatCannotBeWrittenMovesNoBackup)
{
    WriteText(save.BackupPath(), Content({FileSpec::Stream, "B"}));
    WriteText(save.BackupOldPath(), Content({FileSpec::Stream, "O"}));
    // A folder at the save's path cannot be replaced by a file, so every attempt to save fails.
    fs::create_directory(save.DataPath());
    engine::LogCapture log;
    Note next{"next"};
    EXPECT_FALSE(save.Save(next));
    // Tried a second time because a rotation on each failed attempt would push the good backups
    // out step by step.
    EXPECT_FALSE(save.Save(next));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot write the save"));
    EXPECT_EQ(StreamText(save.BackupPath()), "B");
    EXPECT_EQ(StreamText(save.BackupOldPath()), "O");
    EXPECT_TRUE(fs::is_directory(save.DataPath()));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.Path() / "Data"))
    {
        names.push_back(entry.path().filename().string());
    }
    // The three entries are the folder in the save's place and the two backups.
    EXPECT_EQ(names.size(), 3u) << "no temporary file is left behind";
}

TEST_F(BinarySaveTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart)
{
    const fs::path data = temp.Path() / "Data";
    // Leftovers are named with a dot, the target file's name, another dot and a suffix. The
    // fixture's own save system was built before these files were written, so it has not removed
    // them.
    WriteText(data / ".GameState.k1ll3d", "half a save");
    WriteText(data / ".GameStateBackup.k1ll3d", "half a backup");
    WriteText(data / ".GameStateBackupOld.k1ll3d", "half an old backup");
    // Has the same form but belongs to none of the save's three files, so the cleanup must leave
    // it alone.
    WriteText(data / ".Notes.k1ll3d", "not the game's");
    WriteText(data / "GameState", Content({FileSpec::Stream, "S"}));
    // Constructing the save system does the cleanup; no load or save is needed for it.
    BinarySave restarted{temp.Path(), "Data/GameState"};
    EXPECT_FALSE(fs::exists(data / ".GameState.k1ll3d"));
    EXPECT_FALSE(fs::exists(data / ".GameStateBackup.k1ll3d"));
    EXPECT_FALSE(fs::exists(data / ".GameStateBackupOld.k1ll3d"));
    EXPECT_EQ(ReadText(data / ".Notes.k1ll3d"), "not the game's");
    EXPECT_EQ(restarted.Load<Note>()->text, "S");

    WriteText(data / ".GameState.k1ll3d", "half a save");
    // JsonSave cleans up on construction too.
    JsonSave json{temp.Path(), "Data/GameState"};
    EXPECT_FALSE(fs::exists(data / ".GameState.k1ll3d"));
}

// Uses the same relative path as the binary fixture. The order of the two members matters here as
// well, since the path comes from the folder.
class JsonSaveTest : public ::testing::Test
{
protected:
    TempFolder temp;
    JsonSave save{temp.Path(), "Data/GameState"};
};

TEST_F(JsonSaveTest, SavesPlainTextAndReadsItBack)
{
    EXPECT_EQ(save.Load<Note>(), nullptr) << "no file: nothing, no failure";
    Note note{"{\"Version\":5}"};
    ASSERT_TRUE(save.Save(note));
    // The file equals the text byte for byte, with no record stream around it.
    EXPECT_EQ(ReadText(temp.Path() / "Data" / "GameState"), note.text);
    EXPECT_EQ(save.Load<Note>()->text, note.text);
}

TEST_F(JsonSaveTest, UnreadableFileIsKeptAsideAndGivesANewGame)
{
    // Plain text that starts with "bad", which Note refuses to parse.
    WriteText(save.DataPath(), "bad{");
    engine::LogCapture log;
    EXPECT_EQ(save.Load<Note>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to deserialize. Reason: "));
    EXPECT_FALSE(fs::exists(save.DataPath()));
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(temp.Path() / "Data"))
    {
        // Looks for the content under whatever name it now has; the check that the original path
        // is gone shows that it was moved and not just left in place.
        kept = kept || ReadText(entry.path()) == "bad{";
    }
    EXPECT_TRUE(kept);
}

TEST_F(JsonSaveTest, AnOlderFormatIsKeptAsideWithAWarning)
{
    WriteText(save.DataPath(), "4:old");
    engine::LogCapture log;
    EXPECT_EQ(save.Load<VersionedNote>(), nullptr);
    // An older format is expected after an update of the program, so it must not be logged as an
    // error the way an unreadable file is.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "older format (version 4)"));
    EXPECT_FALSE(fs::exists(save.DataPath()));
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(temp.Path() / "Data"))
    {
        // Requires both the name's start and the content, so neither an empty placeholder nor a
        // file kept for another reason would pass.
        kept = kept || (entry.path().filename().string().find("GameState.older-") == 0 && ReadText(entry.path()) == "4:old");
    }
    EXPECT_TRUE(kept);
}
} // namespace
