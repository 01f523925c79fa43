#pragma once

#include <string>
#include <string_view>

#include "app/data/data_set.h"

namespace tessaro {

// The label of a class id: the class's display name, or the translated "No class" for an id of no class.
std::string classNameOf(const DataSet& data, std::string_view classId);

// The line under a student's name in lists and documents: number, class, roll and "Left", joined by " · ".
std::string studentSubtitle(const DataSet& data, const Student& student);

}  // namespace tessaro
