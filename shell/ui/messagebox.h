/*
 * Implements Messages with on-screen message boxes; the parent widget can be replaced after
 * construction through setParent.
 */
#pragma once
/// Message boxes on screen.

#include <QPointer>
#include <QWidget>

#include "design/messages.h"

namespace plx {

class MessageBoxMessages : public Messages {
  public:
    explicit MessageBoxMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text,
                   MsgButtons buttons = MsgButtons::Ok) override;

  private:
    // QPointer becomes null if the parent widget is destroyed.
    QPointer<QWidget> parent_;
};

}  // namespace plx
