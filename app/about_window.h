// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Numira developers
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The About window (Form3): the icon, the read-only credits with the product's version, and
// "ОК". It is application-modal, so the main window takes no input while it is open, yet it
// is a window of its own with a task-bar entry. Created fresh for every opening.
//
// It is a plain window, not a QDialog: it has neither a default key nor a cancel key, so
// Enter and Escape in the text leave it open. "ОК" and the close box close it.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Seven lines, each ended by CR LF; the text box shows an empty eighth line after them.
    static QString creditsText();

    // Opens a new About window, centred and modal, that deletes itself when closed.
    static AboutWindow* openModal();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* credits;  // Text1
    QPushButton* okButton;    // Command1
};
