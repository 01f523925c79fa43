#pragma once

#include <string>
#include <vector>

#include "app/data/data_service.h"

namespace tessaro::test {

// The names of the documents the service's operations touched since the last call, in order; the journal is
// emptied.
inline std::vector<std::string> takeTouchedNames(DataService& service) {
    std::vector<std::string> names;
    for (const DocRef& doc : service.takeTouched()) names.push_back(doc.docName());
    return names;
}

}  // namespace tessaro::test
