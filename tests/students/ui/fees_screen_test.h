/*
 * Qt Test runs these private slots in declaration order; they cover the fees list and the student
 * profile, from payments and row buttons to icons, tints, widths and repaints.
 */
#pragma once

#include <QObject>

namespace tessaro::test {

class FeesScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void anOwingStudentPaysFromTheList();
    void theProfileListsTheFeesAndRemovesACharge();
    void theMedicalNoteStandsInATintedBoxWithItsSign();
    void theProfilesActionsShowTheirIconsInTheirTextsColour();
    void theOwingRowsFollowTheWindowsWidth();
    void aPaymentRepaintsOnlyTheRowItChanged();
    void theRowsButtonsCollectAndOpenTheProfile();
    void theProfileHistoryRowsOpenTheReceiptAndRemoveTheCharge();
};

}  // namespace tessaro::test
