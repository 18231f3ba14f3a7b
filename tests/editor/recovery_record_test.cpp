// The record of unsaved changes both faces keep: its bytes round trip exactly, anything damaged
// or cut short is refused, and restoring it gives the document back with its file, unsaved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "configuration_io.h"
#include "crc32.h"
#include "editing_session.h"
#include "plan_file.h"
#include "recovery_record.h"
#include "test_support.h"

namespace vnk::editor {
namespace {

using vnk::testing::Bytes;

// Milliseconds since the Unix epoch. The value is 411 * 2^32 + 1958161344, so a record that kept
// just the low 32 bits of the time would fail the comparisons below.
constexpr std::int64_t kKeptAt = 1767189720000;  // 2025-12-31 14:02 UTC

// A session with edits of every kind of part and two custom icons, belonging to `path`.
EditingSession Edited(const std::string& path) {
    // The edits touch both the configuration's settings and its icons, so a part lost on the way
    // through a record shows up when the saved bytes are compared.
    EditingSession session;
    session.moreModules();
    session.setCurrentLimitStep(3);
    session.setOutputSetting(5, OutputField::Function, 2);
    session.setPageCount(3);
    EXPECT_EQ(session.addCustomIcon(vnk::testing::DrawnIcon(1), vnk::testing::DrawnIcon(2)).code,
              0);
    EXPECT_EQ(session.addCustomIcon(vnk::testing::DrawnIcon(3), vnk::testing::DrawnIcon(4)).code,
              0);
    session.setButtonIcon(2, 14, session.configuration().buttonPadSettings.icons.IconCount());
    session.setButtonDrives(1, 3, 17, true);
    // With a path, the session is saved under it and then changed once more, which makes it
    // unsaved again. Without one, the edits above are themselves the unsaved work. Either way the
    // session returned has something to record.
    if (!path.empty()) {
        // save() fixes the state that markSaved() then declares saved, so the two are called in
        // this order with no edit between them.
        session.save();
        session.markSaved(path);
        session.setOutputSetting(9, OutputField::Timeout, 4);
    }
    return session;
}

// Overwrites the CRC so that only the change made before counts.
void FixCrc(Bytes& bytes) {
    // The CRC fills the last four bytes and covers everything before them. A test that alters a
    // field calls this last, so that the decoder gets past the CRC and has to judge the field
    // itself.
    const std::uint32_t crc =
        ComputeCrc32(bytes.data(), static_cast<std::uint32_t>(bytes.size() - 4), 0);
    vnk::testing::SetU32(bytes, bytes.size() - 4, crc);
}

// Takes one document through the whole chain: session to record, record to bytes, bytes back to a
// record, and bytes into another session. The title shows whether the path survived, and its star
// whether the document counts as unsaved.
TEST(RecoveryRecord, RoundTripsByteForByteAndRestoresTheDocumentUnsaved) {
    const struct {
        const char* name;
        std::string path;
        std::string title;
    } cases[] = {
        {"new document", "", "Varnok Tavix Configurator*"},
        {"file", "/home/u/Boat setup.vnk", "Boat setup.vnk* \u2013 Varnok Tavix Configurator"},
        {"name beyond ASCII", "/home/u/Bat\u00e9au \u00e9t\u00e9.vnk",
         "Bat\u00e9au \u00e9t\u00e9.vnk* \u2013 Varnok Tavix Configurator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditingSession session = Edited(c.path);
        const std::optional<RecoveryRecord> record = session.recoveryRecord(kKeptAt);
        ASSERT_TRUE(record);
        // The record must hold exactly the bytes a save would write, so these serve as the
        // reference for the record here and for the restored session further down.
        const Bytes saved = session.save().bytes;
        EXPECT_EQ(record->configuration, saved);
        EXPECT_EQ(record->filePath, c.path);
        EXPECT_EQ(record->keptAtMs, kKeptAt);

        const Bytes encoded = EncodeRecoveryRecord(*record);
        const DecodedRecoveryRecord decoded = DecodeRecoveryRecord(encoded);
        ASSERT_TRUE(decoded.ok()) << decoded.refusal;
        EXPECT_EQ(decoded.record, *record);
        // Encoding the decoded record again must give the same bytes, which also catches a field
        // that the encoder writes and the record's comparison would not notice.
        EXPECT_EQ(EncodeRecoveryRecord(decoded.record), encoded);

        EditingSession restored;
        restored.setCurrentLimitStep(1);  // history that must not survive the restore
        const Outcome outcome = restored.restore(encoded);
        ASSERT_EQ(outcome.code, 0) << outcome.refusal;
        EXPECT_TRUE(outcome.change.replaced);
        EXPECT_TRUE(outcome.change.modified);
        EXPECT_EQ(restored.save().bytes, saved);
        EXPECT_EQ(restored.filePath(), c.path);
        EXPECT_TRUE(restored.isModified());
        // A restored document is modified although it has no undo history, so its unsaved state
        // cannot be derived from whether there is something to undo.
        EXPECT_FALSE(restored.canUndo());
        EXPECT_EQ(restored.title(), c.title);
        EXPECT_EQ(restored.configuration().buttonPadSettings.icons.CustomCount(), 2);
        // A save of what was restored leaves nothing unsaved.
        restored.markSaved(c.path.empty() ? "/tmp/new.vnk" : c.path);
        EXPECT_FALSE(restored.isModified());
    }
}

// Each case is refused twice, by the decoder with its reason and by a session, which must then be
// exactly as it was. Cases that repair the CRC reach the checks behind it; the others stop at the
// CRC or earlier.
TEST(RecoveryRecord, DamagedOrCutShortRecordsAreRefusedAndChangeNothing) {
    EditingSession source = Edited("/home/u/boat.vnk");
    const Bytes good = EncodeRecoveryRecord(*source.recoveryRecord(kKeptAt));
    // Offset 20: eight bytes of magic, four of version and eight of time come before the path's
    // length.
    const std::size_t pathLengthAt = 8 + 4 + 8;

    // A record whose configuration is no .vnk at all, though its CRC is right.
    RecoveryRecord notAConfiguration{{1, 2, 3, 4, 5}, "/x.vnk", kKeptAt, {}, {}, false};

    const struct {
        const char* name;
        // Each case builds its bytes when its turn comes, from its own copy of the good record, so
        // no damage carries over into the next case.
        std::function<Bytes()> make;
        const char* refusal;
    } cases[] = {
        {"empty", [] { return Bytes{}; }, "it is cut short"},
        {"cut short", [&] { return Bytes(good.begin(), good.end() - 100); },
         "it is damaged or cut short"},
        {"a byte more",
         [&] {
             Bytes b = good;
             // The CRC is read from the end of the record, so one extra byte moves the place where
             // it is looked for and the check fails.
             b.push_back(0);
             return b;
         },
         "it is damaged or cut short"},
        {"a bit flipped in the configuration",
         [&] {
             Bytes b = good;
             b[good.size() / 2] ^= 0x10;
             return b;
         },
         "it is damaged or cut short"},
        {"a bit flipped in the time",
         [&] {
             Bytes b = good;
             // Byte 14 lies in the time, which takes bytes 12 to 19. A changed time would still be
             // a plausible one, so it is the CRC that has to catch it.
             b[14] ^= 0x01;
             return b;
         },
         "it is damaged or cut short"},
        {"another magic",
         [&] {
             Bytes b = good;
             // The CRC is wrong here too, yet the reason expected is the magic's: the magic is
             // checked first, so a foreign file is not called a damaged record.
             b[0] = 'X';
             return b;
         },
         "it is not a record of unsaved changes"},
        {"a later version",
         [&] {
             Bytes b = good;
             // The version stands right after the magic, at offset 8. The CRC is made right again
             // so that the version is the reason for the refusal.
             vnk::testing::SetU32(b, 8, 3);
             FixCrc(b);
             return b;
         },
         "it was kept by another version of the editor"},
        {"plan flags of a later version",
         [&] {
             Bytes b = good;
             // The plan flags are the four bytes before the CRC. A flag value this decoder does
             // not know is refused rather than ignored, as an unknown version is.
             vnk::testing::SetU32(b, b.size() - 8, 2);
             FixCrc(b);
             return b;
         },
         "it was kept by another version of the editor"},
        {"plan refusal longer than the record",
         [&] {
             Bytes b = good;
             // This record's plan refusal is empty, so its length sits directly before the flags,
             // twelve bytes from the end. A length of 100 then claims far more than the bytes that
             // are left.
             vnk::testing::SetU32(b, b.size() - 12, 100);
             FixCrc(b);
             return b;
         },
         "its lengths do not add up"},
        {"a plan that cannot be read",
         [&] {
             RecoveryRecord record = *source.recoveryRecord(kKeptAt);
             // The encoder takes the plan's text as it is, so the lengths and the CRC are right
             // and the refusal has to come from reading the plan itself.
             record.planText = "{\"version\": 1, \"outputs\": {\"High 13\": {}}}";
             return EncodeRecoveryRecord(record);
         },
         "its wiring plan cannot be read: outputs: no output is called \"High 13\""},
        {"path longer than the record",
         [&] {
             Bytes b = good;
             // The path starts at offset 24, and 24 + 0xFFFFFFF0 is 8 in 32-bit arithmetic. A
             // bounds check that let the sum wrap would accept this length.
             vnk::testing::SetU32(b, pathLengthAt, 0xFFFFFFF0u);
             FixCrc(b);
             return b;
         },
         "its lengths do not add up"},
        {"configuration shorter than its bytes",
         [&] {
             Bytes b = good;
             // The configuration's length follows the path. For "/home/u/boat.vnk", 16 bytes long,
             // that is 20 + 4 + 16 = 40. One less there makes the fields behind the configuration
             // start a byte early, so they no longer fill the record exactly.
             const std::size_t at = pathLengthAt + 4 + vnk::testing::GetU32(b, pathLengthAt);
             vnk::testing::SetU32(b, at, vnk::testing::GetU32(b, at) - 1);
             FixCrc(b);
             return b;
         },
         "its lengths do not add up"},
        {"not a configuration", [&] { return EncodeRecoveryRecord(notAConfiguration); },
         "its configuration cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.make();
        const DecodedRecoveryRecord decoded = DecodeRecoveryRecord(bytes);
        EXPECT_FALSE(decoded.ok());
        // Compares just the start of the reason, since some reasons go on with details after the
        // part given in the table.
        EXPECT_EQ(decoded.refusal.rfind(c.refusal, 0), 0u) << decoded.refusal;

        EditingSession session;
        // Gives the session an edit and an undo step of its own, so that the checks below can tell
        // a refused restore from one that cleared the document first.
        session.setCurrentLimitStep(2);
        const Bytes before = session.save().bytes;
        const Outcome outcome = session.restore(bytes);
        EXPECT_NE(outcome.code, 0);
        EXPECT_EQ(outcome.refusal,
                  "The unsaved changes cannot be restored: " + decoded.refusal + ".");
        EXPECT_FALSE(outcome.change.any());
        EXPECT_EQ(session.save().bytes, before);
        EXPECT_TRUE(session.canUndo());
        EXPECT_EQ(session.filePath(), "");
    }
    // The session refuses a record given whole that holds no configuration, too.
    EditingSession session;
    // restore() also takes a record that never went through the decoder, so it has to check the
    // configuration itself.
    EXPECT_NE(session.restore(notAConfiguration).code, 0);
    EXPECT_FALSE(session.isModified());
}

// Try it's load of `output` as the face keeps it ("12.5").
std::string TryItLoad(EditingSession& session, int output) {
    // The loads are one comma-separated line. For output 2 of "5,5,12.5,5" the loop steps over two
    // commas to offset 4, and the text up to the next comma is "12.5". The last entry has no comma
    // after it, and substr stops at the end. `output` must be one the line holds.
    const std::string record = session.tryIt().loadsRecord();
    std::size_t at = 0;
    for (int o = 0; o < output; ++o)
        at = record.find(',', at) + 1;
    return record.substr(at, record.find(',', at) - at);
}

TEST(RecoveryRecord, KeepsTheWiringPlanAndRestoresItWithTryItsLoads) {
    // Saved once more before the plan is touched, so that the plan's changes are the only unsaved
    // ones when isModified() is checked.
    EditingSession session = Edited("/home/u/boat.vnk");
    session.save();
    session.markSaved("/home/u/boat.vnk");
    // A change of the plan alone is unsaved work like any other.
    session.setOutputName(2, "Bilge pump");
    session.setOutputLoad(2, 12.5);
    session.setOutputRun(2, 3);
    session.setOutputCritical(2, true);
    session.setFeedRun(1, 1.5);
    session.setSupplyVolts(24);
    ASSERT_TRUE(session.isModified());
    const RecoveryRecord record = *session.recoveryRecord(kKeptAt);
    EXPECT_EQ(record.planText, wiring::PlanText(session.plan()));

    const Bytes encoded = EncodeRecoveryRecord(record);
    const DecodedRecoveryRecord decoded = DecodeRecoveryRecord(encoded);
    ASSERT_TRUE(decoded.ok()) << decoded.refusal;
    EXPECT_EQ(decoded.record, record);
    EXPECT_EQ(EncodeRecoveryRecord(decoded.record), encoded);

    EditingSession restored;
    restored.setOutputName(0, "history that must not survive");
    ASSERT_EQ(restored.restore(encoded).code, 0);
    EXPECT_EQ(restored.plan(), session.plan());
    EXPECT_EQ(restored.save().bytes, session.save().bytes);
    EXPECT_TRUE(restored.isModified());
    EXPECT_FALSE(restored.canUndo());
    EXPECT_EQ(TryItLoad(restored, 2), "12.5");
    // Output 0 has no load in the plan and gets Try it's default of 5, while output 2 takes the
    // plan's 12.5.
    EXPECT_EQ(TryItLoad(restored, 0), "5");
    // The restored plan is saved with the next save.
    ASSERT_TRUE(restored.planTextToSave());
    EXPECT_EQ(*restored.planTextToSave(), record.planText);

    // Only the supply changed: still a plan to keep, though no output's entry holds anything.
    EditingSession volts;
    // A check for a plan worth keeping that looked at the outputs alone would drop this voltage.
    volts.setSupplyVolts(24);
    const DecodedRecoveryRecord voltsOnly =
        DecodeRecoveryRecord(EncodeRecoveryRecord(*volts.recoveryRecord(kKeptAt)));
    ASSERT_TRUE(voltsOnly.ok());
    EditingSession back;
    ASSERT_EQ(back.restore(voltsOnly.record).code, 0);
    EXPECT_EQ(back.plan().volts, 24);
}

TEST(RecoveryRecord, KeepsWhetherAPlanFileIsThereOrWasRefused) {
    namespace fs = std::filesystem;
    vnk::testing::TempDir dir;
    const fs::path vnk = dir / "boat.vnk";
    const fs::path plan = dir / "boat.wiring.json";
    SystemConfiguration defaults;
    defaults.ResetToDefaults();
    // Writes the configuration alone, so the plan file beside it is the damaged one put there
    // next.
    ASSERT_EQ(SaveToFile(defaults, vnk).code, 0);
    const std::string damaged = "{\"version\": 1, \"unit\": \"yd\"}";
    std::ofstream(plan, std::ios::binary) << damaged;

    EditingSession session;
    ASSERT_EQ(session.loadFile(vnk.string()).refusal, "");
    // A refused plan does not stop the configuration from loading; its reason is kept apart from
    // the load's outcome.
    ASSERT_NE(session.planRefusal(), "");
    // Puts something into the plan in memory, so that a save has a plan to write and the refused
    // file is really at stake.
    session.setOutputLoad(1, 7);
    const Bytes encoded = EncodeRecoveryRecord(*session.recoveryRecord(kKeptAt));

    // Restored after a crash, the refused file is still never written over.
    EditingSession restored;
    ASSERT_EQ(restored.restore(encoded).code, 0);
    EXPECT_EQ(restored.planRefusal(), session.planRefusal());
    EXPECT_EQ(restored.plan().outputs[1].load, 7);
    EXPECT_NE(restored.saveFile(vnk.string()).refusal, "");
    std::ifstream in(plan, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              damaged);

    // A plan file read with the file is written by a save even when emptied since.
    EditingSession browser;
    ASSERT_EQ(browser.load(session.save().bytes, "rig.vnk").refusal, "");
    ASSERT_EQ(browser.takePlanFile("rig.wiring.json", "{\"version\": 1}").refusal, "");
    // An empty plan is normally not written at all. What makes this one count is that a file came
    // with it, and the record has to carry that fact across the restore.
    browser.setCurrentLimitStep(2);
    EditingSession browserBack;
    ASSERT_EQ(browserBack.restore(EncodeRecoveryRecord(*browser.recoveryRecord(kKeptAt))).code, 0);
    EXPECT_TRUE(browserBack.planFileThere());
    EXPECT_TRUE(browserBack.planTextToSave());
}

// A record as the editor kept it before plans were kept: magic, version 1, time, the path and
// the configuration with their lengths, and the CRC. Such records lie on users' disks.
Bytes FirstVersionRecord(const std::string& path, const Bytes& configuration) {
    // Built by hand rather than by the encoder, which now writes a newer version. The layout here
    // must stay as it is, or the test no longer stands for the old records.
    Bytes out = {'V', 'N', 'K', 'K', 'E', 'P', 'T', '\n'};
    // Appends the lowest byte first: 1 becomes 01 00 00 00.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u32(1);
    // The time goes out as its low half and then its high half, 1958161344 and 411, which together
    // are one 64-bit little-endian number.
    u32(static_cast<std::uint32_t>(kKeptAt));
    u32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(kKeptAt) >> 32));
    u32(static_cast<std::uint32_t>(path.size()));
    out.insert(out.end(), path.begin(), path.end());
    u32(static_cast<std::uint32_t>(configuration.size()));
    out.insert(out.end(), configuration.begin(), configuration.end());
    // The CRC is computed before u32 appends anything, so it covers all the bytes so far and not
    // itself.
    u32(ComputeCrc32(out.data(), static_cast<std::uint32_t>(out.size()), 0));
    return out;
}

TEST(RecoveryRecord, RecordsKeptBeforePlansWereKeptAreStillRead) {
    EditingSession source = Edited("/home/u/boat.vnk");
    const Bytes configuration = source.save().bytes;
    const Bytes old = FirstVersionRecord("/home/u/boat.vnk", configuration);
    const DecodedRecoveryRecord decoded = DecodeRecoveryRecord(old);
    ASSERT_TRUE(decoded.ok()) << decoded.refusal;
    EXPECT_EQ(decoded.record.filePath, "/home/u/boat.vnk");
    EXPECT_EQ(decoded.record.keptAtMs, kKeptAt);
    EXPECT_EQ(decoded.record.configuration, configuration);
    EXPECT_EQ(decoded.record.planText, "");
    EXPECT_FALSE(decoded.record.planFileThere);

    EditingSession restored;
    // An old record has no plan, so restoring it must empty the plan and put Try it's load back to
    // 5 rather than leave this 30 behind.
    restored.setOutputLoad(0, 30);
    ASSERT_EQ(restored.restore(old).code, 0);
    EXPECT_EQ(restored.save().bytes, configuration);
    EXPECT_EQ(restored.plan(), wiring::WiringPlan());
    EXPECT_EQ(TryItLoad(restored, 0), "5");
    EXPECT_TRUE(restored.isModified());

    // Cut or flipped, an old record is refused as a new one is.
    Bytes flipped = old;
    flipped[old.size() / 2] ^= 1;
    EXPECT_FALSE(DecodeRecoveryRecord(flipped).ok());
    EXPECT_FALSE(DecodeRecoveryRecord(std::span(old).first(old.size() - 1)).ok());
}

TEST(RecoveryRecord, EveryCutAndEveryFlippedByteIsRefused) {
    // The document is kept small, without custom icons, because the loops below decode once for
    // each cut and again for each flipped byte.
    EditingSession session;
    session.setCurrentLimitStep(3);
    const Bytes good = EncodeRecoveryRecord(*session.recoveryRecord(kKeptAt));
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(DecodeRecoveryRecord(std::span(good).first(length)).ok()) << length;
    for (std::size_t at = 0; at < good.size(); ++at) {
        Bytes bad = good;
        // One bit is flipped in each byte in turn, the magic, the lengths and the CRC included. A
        // CRC-32 detects any single flipped bit, so no position may get through.
        bad[at] ^= 0x80;
        EXPECT_FALSE(DecodeRecoveryRecord(bad).ok()) << at;
    }
}

TEST(RecoveryRecord, KeepingTheStateIsNoSave) {
    // A record taken while a save's bytes are on their way to the disk must not move the point
    // that save marks as saved.
    EditingSession session;
    session.setCurrentLimitStep(2);
    ASSERT_TRUE(session.save().result.ok());
    session.setCurrentLimitStep(4);
    ASSERT_TRUE(session.recoveryRecord(kKeptAt));
    // Marks as saved the state with step 2, which save() wrote, and not step 4. Had the record
    // moved that point, the change to step 4 would count as saved and be lost without a question.
    session.markSaved("/home/u/a.vnk");
    EXPECT_TRUE(session.isModified());
}

// The hour and minute come from the caller and not from the record: all cases share one kept time,
// yet each question shows its own. Both are padded to two digits, and the file's name is cut out
// after a backslash as well as after a slash.
TEST(RecoveryRecord, TheQuestionNamesTheFileOrANewConfigurationAndTheTime) {
    const struct {
        std::string path;
        int hour, minute;
        std::string question;
    } cases[] = {
        {"/home/u/Boat setup.vnk", 14, 2,
         "Restore the unsaved changes to Boat setup.vnk from 14:02?"},
        {"", 9, 5, "Restore the unsaved changes to the new configuration from 09:05?"},
        {"C:\\Users\\u\\truck.vnk", 0, 0, "Restore the unsaved changes to truck.vnk from 00:00?"},
    };
    for (const auto& c : cases) {
        const RecoveryRecord record{{}, c.path, kKeptAt, {}, {}, false};
        EXPECT_EQ(RecoveryQuestion(record, c.hour, c.minute), c.question);
    }
}

}  // namespace
}  // namespace vnk::editor
