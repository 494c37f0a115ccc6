// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About window (Form3): the icon, the read-only credits with the product's version, and
// "ОК". It is application-modal, so the main window takes no input while it is open, yet it
// is a window of its own with a task-bar entry. One window serves every opening in the
// program's life; each opening shows it centred, its text at the top, the focus in the text.
//
// A dialog to screen readers, yet it has neither a default key nor a cancel key: Enter and
// Escape in the text leave it open. "ОК" closes it when clicked, or from the keyboard once
// it has the focus (Space or Enter), and so does the close box.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Seven lines, each ended by CR LF; the text box shows an empty eighth line after them.
    static QString creditsText();

    // Shows the program's About window, centred and modal, made at the first opening; closing
    // hides it.
    static AboutWindow* openModal();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showIconAtScreenScale();

    QLabel* image;            // Image1
    QPlainTextEdit* credits;  // Text1
    QPushButton* okButton;    // Command1
};
