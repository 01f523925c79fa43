#pragma once

#include <QObject>

namespace tessaro::test {

// The students screens driven as a user would, over a temporary data folder.
class StudentsRoadTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void aFeeIsChargedCollectedAndPrintedAndSurvivesARestart();
    void theWindowAnswersWhileTheMonthlyRunPlans();
    void aFailedWriteShowsTheErrorAndRecordsNothingTwice();
    void theListFiltersByClassSearchAndLeavers();
    void theFeeReminderGoesToTheClipboard();
    void singleFeesShowOnTheStatement();
    void thePickerFindsOrAddsAStudent();
    void thePickerIsWorkedByKeyboard();
    void tabFollowsTheStudentsScreenAsItReads();
    void theListScrollsWithItsSearchAndChipsAsOnePage();
    void theSuppliersTabIsBuiltWhenFirstChosenAndShowsTheSuppliers();
};

}  // namespace tessaro::test
