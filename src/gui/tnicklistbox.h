#pragma once

#include <QListView>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/chat/nick_list_look.h"
#include "core/common/signal.h"

namespace nalvo {

class NickList;
struct NickListEdit;

/// The nick list of a channel: a multi-selection list over the channel's NickList, each item
/// drawn in its group's colours (operators "@", voiced users "+"), the user's own nick in its
/// own colour. The selection is kept in the model for the conversation menu. The rows follow
/// the list once per event-loop pass (and before any input or paint reaches the box).
class Tnicklistbox : public QListView {
    Q_OBJECT
  public:
    /// The user's current nickname, asked at each paint.
    using CurrentNick = std::function<std::string()>;
    /// A colour of its own for another user's nick on a background, or none for the group's.
    std::function<std::optional<Colour>(const std::string& nick, Colour back)> nickColour;

    Tnicklistbox(NickList& nicks, CurrentNick currentNick, const NickListLook& look,
                 QWidget* parent = nullptr);
    ~Tnicklistbox() override;

    const NickListLook& look() const { return m_look; }
    /// Takes a theme's colours and font; the items take the new font's height.
    void setLook(const NickListLook& look);
    /// Height of one item: the nick list font's line plus 4 pixels.
    int itemHeight() const;
    /// The column width that shows every item: widest text + 15, + 12 for a scroll bar when
    /// the items do not all fit in `height` pixels.
    int fittingWidth(int height) const;

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    class Model;
    class Delegate;

    void scheduleCatchUp();
    void catchUp();
    void selectFromModel();
    void copySelectionToModel();

    NickList& m_nicks;
    NickListLook m_look;
    std::unique_ptr<Model> m_model;
    std::unique_ptr<Delegate> m_delegate;
    bool m_syncing = false;
    bool m_behind = false;  // the list changed since the rows were read
    Signal<const NickListEdit&>::Connection m_edited;
    Signal<>::Connection m_selectionChanged;
};

}  // namespace nalvo
