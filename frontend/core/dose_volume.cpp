/*
 * Builds one component's unfolded volume by visiting every voxel in storage order and reading the
 * folded cell its three indices map to.
 */
#include "dose_volume.h"

std::vector<float> unfoldedDose(const ResultDose& dose, int component, const DoseUnit& unit)
{
    using namespace dose_volume;
    std::vector<float> values(static_cast<std::size_t>(size[0]) * size[1] * size[2]);
    std::size_t next = 0;
    for (int k = 0; k < size[2]; ++k) {
        const int z = foldedIndex(k, ResultDose::depthCells);
        for (int j = 0; j < size[1]; ++j) {
            const int y = foldedIndex(j, ResultDose::planes);
            for (int i = 0; i < size[0]; ++i)
                values[next++] = static_cast<float>(
                    unit.shown(dose(component, foldedIndex(i, ResultDose::lateralCells), y, z)));
        }
    }
    return values;
}
