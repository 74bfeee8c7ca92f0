#pragma once
// The fixture of a test that launches the whole program against the sample services: the program's
// data in a folder of the test's own, and no alert or activity indicator left behind for the next
// test. Tests open the program with SampleServicesLaunch::open or openSignedIn.
#include "shell/SampleServicesLaunch.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "platform/ui/AlertView.h"
#include "support/IsolatedDataFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace shelltest {

class LaunchedProgramTest : public ::testing::Test {
protected:
    // `dataFolderPrefix` names the test's temporary data folder.
    explicit LaunchedProgramTest(const std::string& dataFolderPrefix) : m_data(dataFolderPrefix) {}

    void TearDown() override {
        platform::AlertView::dismissAll();
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    }

private:
    testsupport::IsolatedDataFolder m_data;
};

} // namespace shelltest
