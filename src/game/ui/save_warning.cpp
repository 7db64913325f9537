/*
 * Shows a timed banner when a record could not be written. Update polls the engine's unsaved
 * record, stamps it with an end time the first time it is seen and switches the banner to match.
 * saveFailureText turns the errno into one of three notes in the player's language.
 */
#include "game/ui/save_warning.h"

#include <cerrno>
#include <string_view>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/records/record_keeper.h"
#include "game/rules/my_constants.h"
#include "game/ui/localization.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

namespace {

constexpr double kShowSeconds = 5; // long enough to read twice, short enough not to hide the level

struct Note {
    const char* english;
    const char* simplified;
    const char* traditional;
};
constexpr Note kDiskFull = {"Progress cannot be saved: the disk is full", "无法保存进度：磁盘已满",
                            "無法儲存進度：磁碟已滿"};
constexpr Note kReadOnly = {"Progress cannot be saved: the data folder is read-only",
                            "无法保存进度：数据文件夹是只读的", "無法儲存進度：資料夾是唯讀的"};
constexpr Note kOther = {"Progress cannot be saved: the save file cannot be written", "无法保存进度：存档无法写入",
                         "無法儲存進度：存檔無法寫入"};

const char* inLanguage(const Note& note, std::string_view language) {
    if (language == MyConstants::kChineseSimplified) return note.simplified;
    if (language == MyConstants::kChineseTraditional) return note.traditional;
    return note.english;
}

} // namespace

const char* saveFailureText(int error, std::string_view language) {
    switch (error) {
    // Quota and file-size limits share the disk-full note, and refused permissions below share the
    // read-only one.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return inLanguage(kDiskFull, language);
    case EROFS:
    case EACCES:
    case EPERM: return inLanguage(kReadOnly, language);
    default: return inLanguage(kOther, language);
    }
}

void SaveWarning::Update() {
    if (!banner || !message) return;
    UnsavedRecord* pending = unsavedRecord(engine());
    // Unscaled: a paused game (the end screens) still takes the note down.
    const double now = engine().time().unscaledTime;
    if (pending && !pending->announced) {
        // The mark and the end time live in the record and not in this component, so one failure
        // gets one notice. Seen at 12 s, it stays up until 17 s.
        pending->announced = true;
        pending->noticeUntil = now + kShowSeconds;
    }
    // A record that is no longer pending takes the banner down at once, even before its time is
    // over.
    const bool up = pending && now < pending->noticeUntil;
    // Going on only when the state changes keeps the text and the pop-in to once per appearance.
    if (up == banner->activeSelf()) return;
    banner->setActive(up);
    if (!up) return;
    message->text = saveFailureText(pending->error, systemLanguage(&engine()));
    popIn(banner->transform(), 0.35f).setUnscaled();
}

SaveWarning& buildSaveWarning(Scene& s, Transform& canvas) {
    GameObject& holder = fill(s, "SaveWarning", canvas);
    // The component sits on the holder, which stays active; on the banner it would be switched off
    // with it and could not bring it up again.
    SaveWarning& warning = holder.addComponent<SaveWarning>();
    GameObject& banner = box(s, "banner", holder.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 150}, {1000, 110}});
    pill(s, banner, Color(0.55f, 0.06f, 0.12f, 0.92f), 55);
    GameObject& line = box(s, "message", banner.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 90}});
    Text& message = label(line, "", 40);
    message.minFontSize = 26; // the longer translations shrink to fit
    warning.banner = &banner;
    warning.message = &message;
    banner.setActive(false);
    return warning;
}

} // namespace bb
