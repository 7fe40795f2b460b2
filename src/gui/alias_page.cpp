/*
 * Keeps a plain-text box and an AliasList in step in both directions. Each edit of the box splits
 * its text into lines and replaces the whole list; each change of the list rewrites the box,
 * unless it already shows that text, and then puts the cursor and scroll position back. m_showing
 * is set while the box is refilled, so the textChanged caused by setPlainText is not taken as an
 * edit and written back. Text crosses between the two through the IRC text conversion helpers.
 */
#include "gui/alias_page.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "core/commands/alias_list.h"
#include "qt/irc_text.h"

namespace nalvo {

AliasPage::AliasPage(AliasList& aliases, QWidget* parent) : QWidget(parent), m_aliases(aliases) {
    auto* explanation = new QLabel(
        tr("<p>One alias per line: its name with the leading \"/\", a space, then what it "
           "does. Two spaces before a \"/\" start the next command; $1 to $5 are the words "
           "typed after the alias, and [box Question] asks you for a word when the alias "
           "runs (Cancel there stops the alias).</p>"
           "<p><code>/greet /msg $1 Hello $2&nbsp;&nbsp;/me waves at $1</code></p>"
           "<p>Typing <code>/greet bob Sunday</code> then sends \"Hello Sunday\" to bob and "
           "waves at him. A line typed in a chat that holds a space followed by \"/\" is "
           "added here as a new alias.</p>"),
        this);
    explanation->setObjectName(QStringLiteral("aliasHelp"));
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::RichText);

    m_box = new QPlainTextEdit(this);
    m_box->setObjectName(QStringLiteral("aliasBox"));
    m_box->setAccessibleName(tr("Aliases"));
    m_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    explanation->setBuddy(m_box);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(explanation);
    layout->addWidget(m_box, 1);

    // The box is filled before textChanged is connected, so the first fill never reaches
    // boxEdited.
    showList();
    connect(m_box, &QPlainTextEdit::textChanged, this, &AliasPage::boxEdited);
    m_listChanged = m_aliases.changed.connect([this] { showList(); });
}

void AliasPage::boxEdited() {
    if (m_showing) return;
    const QString text = m_box->toPlainText();
    std::vector<std::string> lines;
    // An empty box gives an empty list rather than one empty line.
    if (!text.isEmpty()) {
        QStringList boxLines = text.split(QLatin1Char('\n'));
        // A final line break ends the last line; it does not start an empty one.
        if (boxLines.size() > 1 && boxLines.last().isEmpty()) boxLines.removeLast();
        lines.reserve(static_cast<std::size_t>(boxLines.size()));
        for (const QString& line : boxLines)
            lines.push_back(qStringToIrcText(line));
    }
    m_aliases.setLines(std::move(lines));
}

void AliasPage::showList() {
    QStringList lines;
    for (const std::string& line : m_aliases.lines())
        lines.append(ircTextToQString(line));
    const QString text = lines.join(QLatin1Char('\n'));
    // When the box already shows the list, nothing is rewritten and the cursor stays where it is.
    if (text == m_box->toPlainText()) return;

    // Lines are added at the end while the user may be editing above: keep their place.
    const QTextCursor cursor = m_box->textCursor();
    const int blockNumber = cursor.blockNumber();
    const int column = cursor.positionInBlock();
    const int scrolledTo = m_box->verticalScrollBar()->value();

    m_showing = true;
    m_box->setPlainText(text);
    m_showing = false;

    // The saved line and column are clamped to the new text: blockCount()-1 is the last line, and
    // length()-1 is the end of a line because a block's length counts its line break. A cursor at
    // column 10 of a line now "abcd" lands at column 4.
    const QTextBlock block =
        m_box->document()->findBlockByNumber(std::min(blockNumber, m_box->blockCount() - 1));
    QTextCursor restored(block);
    restored.setPosition(block.position() + std::min(column, block.length() - 1));
    m_box->setTextCursor(restored);
    m_box->verticalScrollBar()->setValue(scrolledTo);
}

}  // namespace nalvo
