#pragma once

#include "app/data/school_records.h"

class QWidget;

namespace tessaro {

class AppState;
namespace engine {
class ChannelMessenger;
}

// The report card in the document preview. The attendance of the exam's year is loaded first when it is not
// in memory, so that the card never counts a year it has not read.
void showReportCard(QWidget* context, AppState& app, engine::ChannelMessenger& messenger, const Exam& exam,
                    const Student& student);

}  // namespace tessaro
