// The find dialog of a document: a value with a tolerance, over one channel or all,
// from the start, the end or the view's position, down or up. The document keeps it
// for its whole life, so that "Find Next" goes on from the row after the last match.
#pragma once

#include "shell/uRecView.h"
#include "tools/uRecFind.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFindSet : public TDocForm, public TDocFinder {
    Q_OBJECT
public:
    explicit TFindSet(QWidget* parent = nullptr);

    // The document's find dialog, created and handed to the document on first use.
    static TFindSet* ForDoc(TRecDocMgr* aDoc);

    // TDocFinder: 0 <= next row < RowCount.
    bool CanNext() const override;
    // Reads the fields into the search; false (with a message) when one is no number.
    bool InitFind();
    // Searches on from the next row; the view moves to a match, else "Not found data!".
    // Returns the row found or -1.
    int FindNext();
    // What "&Find" does: sets the search up when it cannot go on, then searches.
    void DoFind();

    const TFindQuery& Query() const { return FQuery; }
    int NextRow() const { return FRow; }

protected:
    void DoDocChanged() override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void FillChannels();
    void Reset() { FRow = -1; }
    // The view the match is shown in: the active one, else any the document has.
    TDocView* TargetView() const;

    TFindQuery FQuery;
    int FRow = -1;
    QLabel* FValueLabel;
    QLabel* FTolLabel;
    QLabel* FChanLabel;
    QLineEdit* FValue;
    QLineEdit* FTol;
    QComboBox* FChan;
    QGroupBox* FStartBox;
    QRadioButton* FFromStart;
    QRadioButton* FFromEnd;
    QRadioButton* FFromCurrent;
    QGroupBox* FDirBox;
    QRadioButton* FDown;
    QRadioButton* FUp;
    QPushButton* FFind;
    QPushButton* FCancel;
};
