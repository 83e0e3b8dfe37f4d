/*
 * Shows a modal QMessageBox for the Messages interface. It translates the application's icon and
 * button sets into Qt's, runs the box, and maps the button the user pressed back to an MsgAnswer.
 */
#include "shell/ui/messagebox.h"

#include <QMessageBox>
#include <QPushButton>

namespace plx {

MsgAnswer MessageBoxMessages::show(MsgIcon icon, const QString& title, const QString& text,
                                   MsgButtons buttons) {
    // parent_ is null if the parent widget was deleted or never set; the box then opens without a
    // parent.
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        // No icon is set.
        case MsgIcon::None:
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        // Save is the default button, so Enter saves. Discard is relabelled "Don't Save".
        case MsgButtons::SaveDiscardCancel:
            box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Save);
            box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
            break;
    }
    // exec() returns the standard button that was pressed. Ok, and any result not listed, map to
    // MsgAnswer::Ok.
    switch (box.exec()) {
        case QMessageBox::Save:
            return MsgAnswer::Save;
        case QMessageBox::Discard:
            return MsgAnswer::Discard;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        default:
            return MsgAnswer::Ok;
    }
}

}  // namespace plx
