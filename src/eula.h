#ifndef EULA_H
#define EULA_H

#include <QDialog>

namespace Ui {
class Eula;
}

// The licence agreement at first start: Next accepts, and only while the box
// is ticked; every other way out rejects.
class Eula : public QDialog
{
    Q_OBJECT
public:
    explicit Eula(QWidget *parent = nullptr);
    ~Eula() override;

    void setVisible(bool visible) override;

private slots:
    void on_checkBox_stateChanged(int state);
    void on_btnNext_clicked();
    void closeEvent(QCloseEvent *event) override;

private:
    void retranslate();

    Ui::Eula *ui;
};

#endif // EULA_H
