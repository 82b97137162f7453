/*
 * Keeps one driver slot for the whole process, empty when first used.
 */
#include "mfc/ModalDialogDriver.h"

ServiceSlot<ModalDialogDriver>& ModalDialogDriverSlot()
{
    static ServiceSlot<ModalDialogDriver> slot(nullptr);
    return slot;
}
