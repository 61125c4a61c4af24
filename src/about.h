#ifndef ABOUT_H
#define ABOUT_H

#include <QDialog>

namespace Ui {
class About;
}

// Names the product, its maker, its version and the libraries it runs on.
// The library lines are written at every show, from the libraries actually
// loaded.
class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnClose_clicked();

private:
    void fitDisclaimer();

    Ui::About *ui;
};

#endif // ABOUT_H
