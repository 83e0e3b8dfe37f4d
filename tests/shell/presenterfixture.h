#pragma once
// The main window's presenters over a private installation with the real catalogue, without
// a window; dialogs are answered by the scripts a test registers.

#include <gtest/gtest.h>

#include <memory>

#include "shell/mainpresenter.h"
#include "support/testsupport.h"

namespace plxtest {

class PresenterTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    /// `fresh`: a design state as a newly started program has, before the window loads.
    void Start(bool fresh = false) {
        ASSERT_FALSE(session.readInstallation(install.ini).has_value());
        ASSERT_FALSE(session.openCatalogue().has_value());
        design = std::make_unique<plx::DesignSession>(session, msg, dialogs);
        if (fresh) design->Reset();
        p = std::make_unique<plx::MainPresenter>(*design);
        p->Load();
    }

    TempInstallation install;
    plx::Session session;
    plx::RecordingMessages msg;
    plx::ScriptedDialogs dialogs;
    std::unique_ptr<plx::DesignSession> design;
    std::unique_ptr<plx::MainPresenter> p;
};

}  // namespace plxtest
