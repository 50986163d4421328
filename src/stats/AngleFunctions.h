#pragma once

// The direction in degrees [0, 360) of a unit vector given by its sine and
// cosine; used for every mean direction. Pairs that are not a unit vector on
// an axis raise EAziMathError "Invalid sine (%g) and cosine (%g) pair passed
// to Angle function".
long double Angle(long double sinValue, long double cosValue);
