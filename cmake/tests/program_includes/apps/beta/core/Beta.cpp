/*
 * Computes beta() from base() and betaMade(); defining REFUSED adds alpha's header, which beta()
 * doesn't use.
 */
#include "beta/core/Beta.h"
#ifdef REFUSED
#include "alpha/core/Alpha.h"
#endif
#include "BetaMade.h"
#include "base/Base.h"
#include <string>
// The empty string adds 0 but makes the sum depend on <string>.
int beta() { return base() + betaMade() + static_cast<int>(std::string().size()); }
