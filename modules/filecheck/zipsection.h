#ifndef ZIPSECTION_H
#define ZIPSECTION_H

class ZipReadState;

// One kind of ZIP record, keyed by its signature in the record table.
class ZipSection
{
public:
    virtual ~ZipSection() = default;
    // The state stands just after the record's signature; reads or skips
    // the rest of the record and any data after it; a verdict (0, 1, 2).
    virtual int validate(ZipReadState *state) = 0;
};

#endif // ZIPSECTION_H
