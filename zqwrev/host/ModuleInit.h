// Module start-up: the host calls InitZQWRevDLL once, after loading the module, with its setup
// record. The record must stay valid (and its setup file open) for as long as the module is
// used: the module keeps its address.
#pragma once

#include "host/SetupRecord.h"
#include "host/zqwrev_api.h"

// Reads the nine setup settings through the record's setup file. A failed read stops the
// reading and shows "Error reading setup file in InitZQWRevDLL()."; the module keeps working
// with the settings it has. A null record is taken as a setup file that cannot be read.
extern "C++" ZQWREV_API void InitZQWRevDLL(HostSetupRecord* setup);
