// Spell checking in the entry box with the system's English dictionary (hunspell-en-us through
// Enchant): a misspelt word is underlined, a nick of the channel and a channel name are not,
// and a suggestion picked from the box's menu replaces the word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/chat/entry_history.h"
#include "core/chat/nick_list.h"
#include "core/chat/spell_check.h"
#include "core/settings/desktop_settings.h"
#include "gui/ttextentry.h"
#include "qt/enchant_dictionaries.h"
#include "test_paths.h"

namespace nalvo {
namespace {

QStringList underlined(const Ttextentry& entry) {
    QStringList words;
    for (const auto& [start, length] : entry.misspelt())
        words << entry.text().mid(start, length);
    return words;
}

// Whether the box looks different with spell checking switched off: the underline.
bool drawsUnderline(Ttextentry& entry, SpellCheck& spelling, DesktopSettings& settings) {
    const QImage checked = entry.grab().toImage();
    settings.spellCheck = false;
    spelling.reload();
    const QImage unchecked = entry.grab().toImage();
    settings.spellCheck = true;
    spelling.reload();
    return checked != unchecked;
}

TEST(EntrySpelling, MisspeltWordUnderlinedNickNotAndSuggestionAppliedFromTheMenu) {
    EnchantDictionaries dictionaries;
    ASSERT_NE(dictionaries.open("en_US"), nullptr) << "no en_US dictionary (hunspell-en-us)";
    DesktopSettings settings;
    SpellCheck spelling({&dictionaries, settings});
    spelling.setLocaleLanguage("en_US");
    EntryHistory history;
    NickList nicks;
    nicks.add('@', "Zorblax");
    Ttextentry entry(history, ConversationClass::Channel);
    entry.setNickList(&nicks);
    entry.setSpelling(&spelling);
    entry.resize(420, entry.rowHeight());
    entry.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));

    QTest::keyClicks(&entry, "Zorblax: see #chanell");
    EXPECT_TRUE(underlined(entry).isEmpty());
    EXPECT_FALSE(drawsUnderline(entry, spelling, settings));
    QTest::keyClicks(&entry, " and recieve it");
    EXPECT_EQ(underlined(entry), QStringList{"recieve"});
    EXPECT_TRUE(drawsUnderline(entry, spelling, settings));
    QDir().mkpath(NALVO_SHOT_DIR);
    entry.grab().save(NALVO_SHOT_DIR "/entry_spelling.png");

    // A right click on the word offers the dictionary's words; "receive" replaces it.
    entry.setCursorPosition(static_cast<int>(entry.text().indexOf("recieve")) + 3);
    const QPoint at = entry.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            offered << action->text();
        for (QAction* action : menu->actions())
            if (action->text() == "receive") action->trigger();
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, entry.mapToGlobal(at));
    QApplication::sendEvent(&entry, &click);
    EXPECT_TRUE(offered.contains("receive")) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains("Add \"recieve\" to Dictionary"));
    EXPECT_EQ(entry.text(), "Zorblax: see #chanell and receive it");
    EXPECT_TRUE(underlined(entry).isEmpty());
    EXPECT_FALSE(drawsUnderline(entry, spelling, settings));
}

}  // namespace
}  // namespace nalvo
