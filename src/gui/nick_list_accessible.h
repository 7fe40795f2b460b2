#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace nalvo {

class Tnicklistbox;

/// What screen readers see of a nick list: a list whose items are the nicks, each with its
/// shown text, place and selection. Items are made when a reader asks for them and stand for
/// a row, as the rows of any list view do; the list tells readers when its rows changed.
class NickListAccessible : public QAccessibleWidget {
  public:
    explicit NickListAccessible(Tnicklistbox* box);
    ~NickListAccessible() override;

    /// Makes the nick lists' interfaces for Qt's accessibility (once per program).
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    Tnicklistbox* box() const;
    /// Forgets the items past the list's end (after members left).
    void dropRowsPast(int count);
    /// The box is being destroyed (Qt drops this interface a moment later).
    void boxGone();

  private:
    Tnicklistbox* m_box;
    mutable std::vector<QAccessible::Id> m_rows;  // 0 where no item was made yet
};

}  // namespace nalvo
