#pragma once

#include <QObject>

namespace tessaro::test {

// What the screens share over the app state: data replaced under open views, and refreshes that follow only
// what changed.
class HouseTest : public QObject {
    Q_OBJECT
  private slots:
    void aRestoreUnderOpenListsAndAFormLeavesEveryViewOnTheRestoredData();
    void aFormWhoseStudentARestoreRemovedSaysSoAndRecordsNothing();
    void aChangeRefreshesOnlyTheListsThatShowIt();
};

}  // namespace tessaro::test
