#ifndef HELP_H
#define HELP_H

#include <QDialog>

namespace Ui {
class Help;
}

// The process's one help window: the help page, opened at the section of the
// screen that asked. A "help.html" in the user's own help folder replaces the
// compiled-in page.
class Help : public QDialog
{
    Q_OBJECT
public:
    explicit Help(QWidget *parent = nullptr);
    ~Help() override;

    // Made on first use, without parent, and kept until the process ends.
    static Help *instance();
    // <Documents>/VYR Recovery/html
    static QString userHelpFolder();

public slots:
    void onDisplayHelp(QString section);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::Help *ui;
};

#endif // HELP_H
