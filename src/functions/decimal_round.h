#pragma once

// x rounded to `digits` decimal places (digits >= 0), half away from zero, decided on the exact
// decimal value of the double: 2.675 is stored as 2.67499999..., so it rounds to 2.67, while 0.125
// is exact and rounds to 0.13. The result is the double nearest to the rounded decimal.
double RoundHalfAwayFromZero(double x, int digits);
