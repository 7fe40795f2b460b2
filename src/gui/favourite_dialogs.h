#pragma once

#include <QDialog>
#include <optional>
#include <utility>

#include "core/settings/favourite_channels.h"

class QLineEdit;

namespace nalvo {

/// The favourite dialog: channel name, description, password, website and join commands.
class FavouriteDialog : public QDialog {
    Q_OBJECT
  public:
    FavouriteDialog(const QString& caption, const FavouriteChannel& initial, bool websiteActive,
                    QWidget* parent = nullptr);
    /// The five texts, trimmed.
    FavouriteChannel result() const;

  private:
    QLineEdit* m_fields[5] = {};
};

/// The invite dialog: who, and to which channel.
class InviteDialog : public QDialog {
    Q_OBJECT
  public:
    explicit InviteDialog(QWidget* parent = nullptr);
    /// Nick and channel, trimmed.
    std::pair<QString, QString> result() const;

  private:
    QLineEdit* m_nick = nullptr;
    QLineEdit* m_channel = nullptr;
};

/// Asks the user through the two dialogs. The favourites page takes it as a collaborator so
/// that tests can answer in place of the dialogs.
class FavouritePrompts {
  public:
    virtual ~FavouritePrompts() = default;
    virtual std::optional<FavouriteChannel> editFavourite(QWidget* parent, const QString& caption,
                                                          const FavouriteChannel& initial,
                                                          bool websiteActive) = 0;
    virtual std::optional<std::pair<QString, QString>> invite(QWidget* parent) = 0;
};

class DialogFavouritePrompts : public FavouritePrompts {
  public:
    std::optional<FavouriteChannel> editFavourite(QWidget* parent, const QString& caption,
                                                  const FavouriteChannel& initial,
                                                  bool websiteActive) override;
    std::optional<std::pair<QString, QString>> invite(QWidget* parent) override;
};

}  // namespace nalvo
