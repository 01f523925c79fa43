#pragma once

#include <QWidget>

#include "app/data/data_set.h"
#include "app/school/report_card.h"
#include "app/shell/ui/documents/document_preview.h"

namespace tessaro {

// The printed report card of one student in one exam, on an A4 page.
class ReportCardDocument : public QWidget {
    Q_OBJECT
  public:
    ReportCardDocument(const Settings& settings, const ReportCard& card, QWidget* parent = nullptr);
};

// The report card as a printable document: A4 with 20 mm margins, 600 wide, named after the student and the
// exam. Its figures are worked out now; the attendance year of the exam must be loaded already.
PrintableDocument reportCardPrintable(const DataSet& data, const Exam& exam, const Student& student,
                                      const LocalTime& now);

}  // namespace tessaro
