#pragma once

// Makes the program's dialog templates available to CDialog. Called once at start-up (and by tests).
void InstallDialogTemplates();
