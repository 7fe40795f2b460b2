#pragma once

#include <QWidget>

#include "core/common/signal.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nalvo {

class FavouriteChannels;
class FavouritePrompts;
class FavouritesPage;

/// The favourite channels page of "Public Chat": the user's channels with their description,
/// key, website and join commands, the buttons that add, edit, remove, join, visit and invite,
/// and a channel name and password to join directly.
class FavouritesWidget : public QWidget {
    Q_OBJECT
  public:
    FavouritesWidget(FavouriteChannels& favourites, FavouritesPage& page, FavouritePrompts& prompts,
                     QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }

  private:
    void refresh();
    void select(int row);
    int selectedRow() const;
    void addFavourite();
    void editSelected();
    void removeSelected();
    void inviteUser();
    void refreshButtons();

    FavouriteChannels& m_favourites;
    FavouritesPage& m_page;
    FavouritePrompts& m_prompts;
    QTableWidget* m_table = nullptr;
    QPushButton* m_website = nullptr;
    QLineEdit* m_channel = nullptr;
    QLineEdit* m_password = nullptr;
    Signal<>::Connection m_changed;
};

}  // namespace nalvo
