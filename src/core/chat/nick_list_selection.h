#pragma once

#include <string>
#include <string_view>

namespace nalvo {

class NickList;

/// How a user selects in a nick list, as in a file list: a click selects one nick, Ctrl+click
/// toggles one, Shift+click selects from the anchor to the clicked nick, a drag extends from
/// the pressed nick, and the keys move the current nick (Shift extending from the anchor, Ctrl
/// leaving the selection alone). The selection itself lives in the list's items; the current
/// and anchor nicks are held by nick, so they follow their users however the rows move.
class NickListSelection {
  public:
    struct Keys {
        bool control = false;
        bool shift = false;
    };
    enum class Step { Up, Down, PageUp, PageDown, Home, End };

    explicit NickListSelection(NickList& nicks) : m_nicks(nicks) {}

    /// A left press on a row, or on no row (-1: the empty part below the nicks).
    void press(int row, Keys keys);
    /// The pointer, button held since `press`, is over this row.
    void dragTo(int row);
    /// A right press: a nick not selected becomes the only one, so the menu is for it; a
    /// selected nick keeps the selection as it is.
    void pressForMenu(int row);
    /// A move by keyboard; `page` is the number of rows a page holds.
    void step(Step step, int page, Keys keys);
    /// Space: selects the current nick alone; with Ctrl, toggles it.
    void selectCurrent(Keys keys);
    void selectAll();
    /// Letters typed in quick succession: selects the next nick, after the current one and
    /// round to the top, that begins with them (without regard to case). A new search of one
    /// letter starts after the current nick, so the same letter again walks its nicks; a
    /// longer one starts at the current nick.
    void selectTyped(std::string_view typed);

    /// The current nick's row, or -1 when there is none (or it left).
    int current() const;

  private:
    int rowOf(const std::string& nick) const;
    std::string nickAt(int row) const;
    void selectOnly(int row);

    NickList& m_nicks;
    std::string m_current;
    std::string m_anchor;
    bool m_dragAdds = false;  // a drag that began with Ctrl adds to the selection
};

}  // namespace nalvo
