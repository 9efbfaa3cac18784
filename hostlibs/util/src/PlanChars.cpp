// Plan characters: the one-letter names under which the host files the plans of a client.
#include "host/zqwUtil.h"

char PlanInt2Char(int plan_bit) {
  switch (plan_bit) {
    case 1: return 'A';
    case 2: return 'B';
    case 4: return 'C';
    case 8: return 'D';
    case 16: return 'E';
    case 32: return 'F';
    default: return '0';
  }
}
