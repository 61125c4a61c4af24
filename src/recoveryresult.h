#ifndef RECOVERYRESULT_H
#define RECOVERYRESULT_H

#include <QWidget>

class RecoverFilesWidget;
class RecoveryModel;
class RecoverySelection;

namespace Ui {
class RecoveryResult;
}

// The results page: the selection page as a left panel that can be folded
// away, and the found files beside it.
class RecoveryResult : public QWidget
{
    Q_OBJECT
public:
    explicit RecoveryResult(QWidget *parent = nullptr);
    ~RecoveryResult() override;

    void connectModel(RecoveryModel *model);
    // Takes the selection page in as the left panel; the category follows
    // the kinds ticked there.
    void setSelectionWidget(RecoverySelection *selection);
    RecoverFilesWidget *recoverFilesWidget() const;

public slots:
    void onMinimizeRecoverySelection(bool minimize);

private:
    void disableHandles();

    Ui::RecoveryResult *ui;
};

#endif // RECOVERYRESULT_H
