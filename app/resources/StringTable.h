#pragma once

// Makes the program's texts available to LoadString. Called once at start-up (and by tests).
void InstallStringTable();
