#pragma once

#include <QObject>

namespace tessaro::test {

class FeesScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void anOwingStudentPaysFromTheList();
    void theProfileListsTheFeesAndRemovesACharge();
};

}  // namespace tessaro::test
