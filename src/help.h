#ifndef HELP_H
#define HELP_H

#include <QDialog>

namespace Ui {
class Help;
}

// The process's one help window: the help page, opened at the section of the
// screen that asked, in the loaded language where a page exists for it. A
// page in the user's own help folder replaces the compiled-in one.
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
    // "help.html", or the loaded language's own page, such as "help_de.html".
    QString pageName() const;

    Ui::Help *ui;
};

#endif // HELP_H
