// A settings suite as another program or a damaged disk may leave it: every value read as the
// program reads it, and the window frame, the first column and the restored screen made of it.
#include "FuzzSupport.h"

#include "app/WindowFrameKeeper.h"
#include "platform/foundation/UserDefaults.h"
#include "shell/core/StateRestorationService.h"

#include <QList>
#include <QRect>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::path("settings.json");
    fuzz::writeFile(file, fuzz::bytes(data, size));
    foundation::UserDefaults defaults(file);
    const QVariantMap all = defaults.dictionaryRepresentation();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QString &key = it.key();
        defaults.object(key);
        defaults.string(key);
        defaults.boolean(key);
        defaults.integer(key);
        defaults.doubleValue(key);
        defaults.date(key);
        defaults.stringArray(key);
        defaults.dictionary(key);
    }
    const QRect screen(0, 0, 1920, 1080);
    const QList<QRect> screens{screen, QRect(1920, 0, 1280, 1024), QRect(-1280, 200, 1280, 800)};
    const auto frame = WindowFrameKeeper::rememberedFrame(defaults.dictionary(WindowFrameKeeper::frameKey()));
    WindowFrameKeeper::frameFor(frame, screens, screen, QMargins(2, 30, 2, 2));
    WindowFrameKeeper::primaryColumnWidthFor(defaults.doubleValue(WindowFrameKeeper::primaryColumnWidthKey()), 1100);
    StateRestorationService::userStateSettings(defaults.dictionary(StateRestorationService::defaultsKey()));
    return 0;
}
