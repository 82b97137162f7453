/*
 * Gives tests a real application object whose settings, backup and files live in a temporary
 * folder, with message boxes and file dialogs answered by script. The constructor points the two
 * XDG folders there and installs the resources before anything starts. StartWith then parses
 * arguments and starts the program, and StartedApp does so with the sample file.
 */
#pragma once

#include "resources/DialogTemplates.h"
#include "resources/FrameResources.h"
#include "resources/StringTable.h"
#include "shell/BrimlowApp.h"
#include "shell/MainFrame.h"
#include "support/ScriptedFileDialog.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The program's application object in a profile and state folder of its own, with scripted
// message boxes and file dialogs.
class AppFixture : public ::testing::Test {
protected:
    AppFixture()
    {
        ::setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder.Path() + "/state").c_str(), 1);
        InstallStringTable();
        InstallFrameResources();
        InstallDialogTemplates();
        app.SetRegistryKey("Quorvane");
    }
    ~AppFixture() override
    {
        // Documents close before the main window goes, and pending events run while the folder
        // variables are still set.
        app.CloseAllDocuments(TRUE);
        if (CWnd* main = app.m_pMainWnd) {
            main->DestroyWindow();
        }
        QCoreApplication::processEvents();
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_STATE_HOME");
    }

    bool StartWith(std::vector<std::string> arguments)
    {
        CCommandLineInfo commandLine;
        commandLine.Parse(arguments);
        return app.Start(commandLine) != FALSE;
    }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }

    std::string PathOf(const std::string& name) const { return folder.Path() + "/" + name; }

    // Declared first and so destroyed last: the folder outlasts the application object.
    TemporaryFolder folder;
    CBrimlow32App app;
    ScriptedMessageBox boxes;
    ScriptedFileDialog fileDialogs;
};

// Started as InitInstance starts it, on the sample measurement.
class StartedApp : public AppFixture {
protected:
    void SetUp() override
    {
        app.LoadStdProfileSettings(6);
        ASSERT_TRUE(StartWith({TAV_SAMPLE}));
        frame = Frame();
        // A fatal failure here keeps the test body from running, so tests can use frame without a
        // null check.
        ASSERT_NE(frame, nullptr);
    }

    CMainFrame* frame = nullptr;
};
