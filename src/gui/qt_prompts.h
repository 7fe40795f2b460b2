/*
 * Declares the Qt side of the Prompts port. Each question opens a modal window over the parent
 * widget and returns the user's answer.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/ports/prompts.h"

namespace nalvo {

/// Modal message boxes and questions over the main window.
class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    // Only prompts opened after this call use the new parent.
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const std::string& title, const std::string& text) override;
    bool confirm(const std::string& title, const std::string& text) override;
    std::optional<std::string> askText(const std::string& title, const std::string& label,
                                       const std::string& initial) override;
    std::vector<std::string> banList(const std::string& channel,
                                     const std::vector<std::string>& masks) override;
    int choose(const std::string& title, const std::string& text,
               const std::vector<std::string>& buttons) override;
    FileOfferAnswer receivingFile(const FileOfferQuestion& question) override;

  private:
    // A guarded pointer: once the widget is destroyed it reads as null, and later boxes are made
    // without a parent.
    QPointer<QWidget> m_parent;
};

}  // namespace nalvo
