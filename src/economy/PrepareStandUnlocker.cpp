/*
 * Marks the package service tutorial key once the pad opens.
 */
#include "economy/PrepareStandUnlocker.h"

void PrepareStandUnlocker::OnOpened() { MarkOnce("PackageServiceTutorial"); }
