#pragma once

class CDocTemplate;

// The application's part of the scene glue: starts the scene toolkit once, runs its delayed
// work at the framework's idle passes, and knows the template of the topographic view.
class CIvfApp {
public:
    CIvfApp() = default;
    CIvfApp(const CIvfApp&) = delete;
    CIvfApp& operator=(const CIvfApp&) = delete;
    virtual ~CIvfApp() = default;

    // Once in start-up, before any scene view: the scene toolkit starts on the application.
    void IvfInitInstance();
    // Runs the scene database's delayed sensors (redraws, idle work) that are due.
    void IvfOnIdle(long count);
    void IvfExitInstance();
    // Once every viewer is gone, before the application object: the toolkit stops.
    void IvfStopToolkit();

    // Not owned: the application keeps its templates.
    CDocTemplate* m_pDocTemplate = nullptr;
};
