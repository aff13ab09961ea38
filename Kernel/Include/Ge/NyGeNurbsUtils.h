// NyGeNurbsUtils: helpers shared by the spline and arc code: reduction of periodic parameters.
#ifndef NY_GE_NURBS_UTILS_H
#define NY_GE_NURBS_UTILS_H

// The value moved by whole periods into [centre - period/2, centre + period/2). A period not
// above 1e-50 raises NyError(eGeneralModelingFailure) "Period must be positive".
double nyGeReducePeriodicParam(double value, double centre, double period);
// The same, centred on the middle of [lower, upper].
double nyGeReducePeriodicParamToInterval(double value, double lower, double upper, double period);

#endif
