#pragma once

#include <QWidget>
#include <functional>

namespace nalvo {

/// A tab page whose widgets are made when it is first shown or when asked, so that a window
/// with many pages opens at the cost of the one on screen.
class DeferredPage : public QWidget {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*()>;

    explicit DeferredPage(Factory factory, QWidget* parent = nullptr);

    /// Makes the page's widgets now, once.
    void build();
    bool built() const { return !m_factory; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Factory m_factory;
};

}  // namespace nalvo
