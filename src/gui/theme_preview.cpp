/*
 * Builds a preview with a chat view over a sample model, an entry box below it and a fixed-width
 * sample nick list beside them. A hidden dashed frame sits over the chat view to mark the margins.
 * dress applies a theme's chat, nick list and entry looks, for one part or all. setMarginsShown
 * places the frame from the model's margins.
 */
#include "gui/theme_preview.h"

#include <QBoxLayout>
#include <QPixmap>

#include "gui/chat_view.h"
#include "gui/tnicklistbox.h"
#include "gui/ttextentry.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

ThemePreview::ThemePreview(QtTextMeasurer& measurer, TimerFactory& timers,
                           std::function<std::string()> currentNick, QWidget* parent)
    : QWidget(parent), m_model(measurer, Tchattext::Kind::Preview) {
    m_nicks.addMany({{'a', "Regent"},
                     {'a', "Duchess"},
                     {'a', "Ripple"},
                     {'a', "Tallis"},
                     {'b', "Marrow"},
                     {'b', "Dozer"},
                     {'b', "Fennick"},
                     {'c', "Pell"},
                     {'c', "Jory"},
                     {'c', "Lumen"},
                     {'c', "Skiff"},
                     {'c', "Brant"}});
    // currentNick is called here before it is moved into the nick list below. The user's own nick
    // joins the 'c' group only when it is non-empty.
    const std::string me = currentNick ? currentNick() : std::string();
    if (!me.empty()) m_nicks.add('c', me);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* centre = new QVBoxLayout;
    centre->setSpacing(2);
    m_chatView = new ChatView(m_model, measurer, timers, this);
    m_chatView->setObjectName("previewchat");
    // Forwarding through this wrapper lets onColourSampled be set or replaced after construction.
    m_chatView->onColourSampled = [this](Colour colour) {
        if (onColourSampled) onColourSampled(colour);
    };
    centre->addWidget(m_chatView, 1);
    m_entry = new Ttextentry(m_history, ConversationClass::Fixed, this);
    m_entry->setObjectName("previewentry");
    m_entry->setText(tr("This is the Text Entry Box."));
    m_entry->detach();  // the preview's box sends nothing and keeps no history
    centre->addWidget(m_entry);
    row->addLayout(centre, 1);
    m_nickList = new Tnicklistbox(m_nicks, std::move(currentNick), NickListLook{}, this);
    m_nickList->setObjectName("previewnicks");
    m_nickList->setFixedWidth(110);
    row->addWidget(m_nickList);

    m_marginFrame = new QWidget(m_chatView);
    m_marginFrame->setObjectName("marginframe");
    // The frame lets mouse events through, so right clicks still reach the chat view for colour
    // sampling.
    m_marginFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marginFrame->setStyleSheet("border: 1px dashed #e03030; background: transparent;");
    m_marginFrame->hide();
}

ThemePreview::~ThemePreview() = default;

void ThemePreview::dress(const Theme& theme, const std::filesystem::path& themeFolder,
                         ThemePreviewPart part) {
    const bool all = part == ThemePreviewPart::None;
    if (all || part == ThemePreviewPart::Chat) {
        m_model.applyLook(theme.chat);
        m_model.clear();  // the sample lines again, in the new look
        QPixmap picture;
        // With the tile off, or a file that fails to load, the view gets an empty pixmap that
        // replaces any earlier picture.
        if (theme.chat.tileOn)
            picture.load(QString::fromStdString((themeFolder / theme.chat.tileName).string()));
        m_chatView->setBackgroundPicture(picture);
        m_chatView->flush();
        // The new look can move the margins, so a frame already shown is placed again.
        if (m_marginFrame->isVisible()) setMarginsShown(true);
    }
    if (all || part == ThemePreviewPart::NickList) m_nickList->setLook(theme.nickList);
    if (all || part == ThemePreviewPart::Entry) m_entry->setLook(theme.entry);
}

void ThemePreview::setMarginsShown(bool shown) {
    const ChatMargins& margins = m_model.margins();
    // right and bottom are edges, not sizes. Margins 10, 8, 400, 250 give a frame at 10, 8 that is
    // 390 wide and 242 high.
    m_marginFrame->setGeometry(margins.left, margins.top, margins.right - margins.left,
                               margins.bottom - margins.top);
    m_marginFrame->setVisible(shown);
}

}  // namespace nalvo
